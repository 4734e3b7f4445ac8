#pragma once
// The table last saved to the save file "titleData" (after a remote load). The version query reads
// the file; the load answers what the latest version query read.
#include <memory>

#include "engine/di/Types.h"
#include "framework/services/PersistentFileStorage/IPersistentFileStorageService.h"
#include "framework/services/TitleData/ITitleDataLoader.h"

namespace Hearthkit::TitleData::Loaders {

class CachedTitleDataLoader final : public ITitleDataLoader {
public:
    static constexpr const char* CachedTitleDataFileName = "titleData";
    static constexpr const char* VersionKey = "title_data_version";

    using Inject = engine::di::Deps<PersistentFileStorage::IPersistentFileStorageService>;
    explicit CachedTitleDataLoader(std::shared_ptr<PersistentFileStorage::IPersistentFileStorageService> persistentFileStorageService);

    // -1 without a file, an empty table or no "title_data_version"; 0 for a version that is not
    // plain decimal digits.
    engine::Task<std::int32_t> GetTitleDataVersion() override;
    engine::Task<std::shared_ptr<TitleDataModel>> LoadTitleData() override;

    static std::int32_t ParseVersion(const std::string& text);

private:
    std::shared_ptr<PersistentFileStorage::IPersistentFileStorageService> _persistentFileStorageService;
    std::shared_ptr<TitleDataModel> _cachedTitleData = std::make_shared<TitleDataModel>();
};

} // namespace Hearthkit::TitleData::Loaders
