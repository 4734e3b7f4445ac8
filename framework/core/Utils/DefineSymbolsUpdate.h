#pragma once
// A record about build define symbols used by the authoring tools; the running program never
// creates or reads one.
#include <string>

namespace Hearthkit::Utils {

class DefineSymbolsUpdate {
public:
    std::string Defines;
    bool Updated = false;
    std::string Symbol;
};

} // namespace Hearthkit::Utils
