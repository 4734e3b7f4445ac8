#pragma once
// Reads the title data shipped in the built-in resources ("TitleData/TitleData", or "TitleData/"
// and the configured name) and flattens its JSON object into a table of cleaned texts: every
// white-space character is removed (also inside nested strings, which makes nested JSON compact),
// then double quotes at both ends are trimmed. "server_time" is added. Version: always -1.
#include <memory>
#include <string>
#include <string_view>

#include "engine/di/Types.h"
#include "framework/core/Utils/IResourcesLoader.h"
#include "framework/services/TitleData/ITitleDataLoader.h"
#include "framework/services/TitleData/TitleDataSettings.h"

namespace Hearthkit::TitleData::Loaders {

class BuiltInTitleDataLoader final : public ITitleDataLoader {
public:
    static constexpr const char* ResourcesTitleDataPath = "TitleData";
    static constexpr const char* DefaultTitleDataFileName = "TitleData";

    using Inject = engine::di::Deps<TitleDataSettings, Utils::IResourcesLoader>;
    BuiltInTitleDataLoader(std::shared_ptr<TitleDataSettings> titleDataSettings, std::shared_ptr<Utils::IResourcesLoader> resourcesLoader);

    engine::Task<std::int32_t> GetTitleDataVersion() override;
    engine::Task<std::shared_ptr<TitleDataModel>> LoadTitleData() override;

    // The table of a title-data text; InvalidOperationException "Error while deserializing built in
    // title data!" when it is not a JSON object (or null), with the reason as its inner exception
    // (a ContentError naming `file`). Without "server_time".
    static TitleDataTable ParseTable(std::string_view text, const std::string& file = "<text>");
    // Removes every white-space character, then the double quotes at both ends.
    static std::string Clean(std::string_view text);

private:
    std::shared_ptr<TitleDataSettings> _titleDataSettings;
    std::shared_ptr<Utils::IResourcesLoader> _resourcesLoader;
};

} // namespace Hearthkit::TitleData::Loaders
