#pragma once
// The game's configuration: a table of named texts, loaded once at boot.
#include <string>

#include "engine/tasks/Task.h"

namespace Hearthkit::TitleData {

class ITitleDataService {
public:
    virtual ~ITitleDataService() = default;
    // InvalidOperationException before the table is loaded; the empty text, with a warning, for a
    // key that the table does not hold.
    virtual std::string GetFromTitleData(const std::string& key) = 0;
    virtual engine::Task<> InitializeTitleData() = 0;
};

} // namespace Hearthkit::TitleData
