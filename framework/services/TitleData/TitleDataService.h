#pragma once
// Loads the title-data table once, from the source the settings choose, and answers lookups.
//   BuiltIn: the resource. Remote: the remote loader (an error when none is bound), then the table
//   is cached to "titleData". Smart: the newer of cached and remote when a remote loader is bound;
//   without one, the cached table when it has a version, else the built-in one.
#include <cstdint>
#include <memory>

#include "engine/di/Types.h"
#include "framework/services/PersistentFileStorage/IPersistentFileStorageService.h"
#include "framework/services/TitleData/ITitleDataLoader.h"
#include "framework/services/TitleData/ITitleDataService.h"
#include "framework/services/TitleData/TitleDataSettings.h"

namespace Hearthkit::TitleData {

class TitleDataService : public ITitleDataService, public std::enable_shared_from_this<TitleDataService> {
public:
    static constexpr const char* BuiltInLoaderId = "BuiltInTitleDataLoader";
    static constexpr const char* CachedLoaderId = "CachedTitleDataLoader";
    static constexpr const char* RemoteLoaderId = "RemoteTitleDataLoader";

    using Inject = engine::di::Deps<TitleDataSettings, PersistentFileStorage::IPersistentFileStorageService,
                                    engine::di::Id<"BuiltInTitleDataLoader", ITitleDataLoader>,
                                    engine::di::Id<"CachedTitleDataLoader", ITitleDataLoader>,
                                    engine::di::Optional<engine::di::Id<"RemoteTitleDataLoader", ITitleDataLoader>>>;

    TitleDataService(std::shared_ptr<TitleDataSettings> titleDataSettings,
                     std::shared_ptr<PersistentFileStorage::IPersistentFileStorageService> persistentFileStorageService,
                     std::shared_ptr<ITitleDataLoader> dataLoaderBuiltIn, std::shared_ptr<ITitleDataLoader> dataLoaderCached,
                     std::shared_ptr<ITitleDataLoader> dataLoaderRemote);

    std::string GetFromTitleData(const std::string& key) override;
    engine::Task<> InitializeTitleData() override;

    // Saves the current table to the file "titleData".
    virtual void CacheLatestTitleDataFile();
    // Whether the cached version is at least the remote one. Needs a remote loader.
    virtual engine::Task<bool> IsCachedNewerOrSameAsRemote();

private:
    static engine::Task<> InitializeAsync(std::shared_ptr<TitleDataService> self);
    static engine::Task<> LoadFrom(std::shared_ptr<TitleDataService> self, std::shared_ptr<ITitleDataLoader> loader, bool cacheAfter);
    static engine::Task<bool> CompareAsync(std::shared_ptr<TitleDataService> self);

    std::shared_ptr<ITitleDataLoader> _dataLoaderBuiltIn;
    std::shared_ptr<ITitleDataLoader> _dataLoaderCached;
    std::shared_ptr<ITitleDataLoader> _dataLoaderRemote;
    std::shared_ptr<PersistentFileStorage::IPersistentFileStorageService> _persistentFileStorageService;
    std::shared_ptr<TitleDataSettings> _titleDataSettings;
    std::shared_ptr<TitleDataModel> _titleDataModel;
};

} // namespace Hearthkit::TitleData
