#pragma once
// Where the title data is loaded from, authored in the title-data installer.
#include <cstdint>
#include <string>

#include "engine/content/EnumNames.h"
#include "engine/content/Fields.h"

namespace Hearthkit::TitleData {

enum class LoadMode : std::int32_t { BuiltIn = 0, Remote = 1, Smart = 2 };
TW_ENUM(LoadMode, BuiltIn, Remote, Smart);

class TitleDataSettings {
public:
    LoadMode DataLoadMode = LoadMode::BuiltIn;
    // Empty: the built-in resource "TitleData/TitleData".
    std::string TitleDataName;

    static void Describe(engine::content::Fields<TitleDataSettings>& fields);
};

} // namespace Hearthkit::TitleData
