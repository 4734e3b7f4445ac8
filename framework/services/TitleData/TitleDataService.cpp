/*
 * Picks a loader by the authored mode, awaits its table and keeps the result in one model that
 * lookups read. InitializeTitleData must finish before GetFromTitleData is called, since until
 * then there is no model to read. Remote loads are also written to the cache file, which lets a
 * later Smart run weigh the cached version against the remote one. The asynchronous steps are
 * static coroutines that hold a shared pointer to the service across each wait.
 */
#include "framework/services/TitleData/TitleDataService.h"

#include "engine/base/Exceptions.h"
#include "framework/core/Logger/HKLogger.h"
#include "framework/services/TitleData/Loaders/CachedTitleDataLoader.h"

namespace Hearthkit::TitleData {

using Logger::HKLogger;

namespace {
constexpr const char* NoRemoteLoader = "Trying to load TitleData from Remote, but no ITitleDataLoader for remote is bound.";
}

TitleDataService::TitleDataService(std::shared_ptr<TitleDataSettings> titleDataSettings,
                                   std::shared_ptr<PersistentFileStorage::IPersistentFileStorageService> persistentFileStorageService,
                                   std::shared_ptr<ITitleDataLoader> dataLoaderBuiltIn, std::shared_ptr<ITitleDataLoader> dataLoaderCached,
                                   std::shared_ptr<ITitleDataLoader> dataLoaderRemote)
    : _dataLoaderBuiltIn(std::move(dataLoaderBuiltIn)),
      _dataLoaderCached(std::move(dataLoaderCached)),
      _dataLoaderRemote(std::move(dataLoaderRemote)),
      _persistentFileStorageService(std::move(persistentFileStorageService)),
      _titleDataSettings(std::move(titleDataSettings)) {
    // The remote loader is the one dependency left unchecked: null means none is bound, and the
    // load paths test for it.
    if (!_titleDataSettings) throw engine::ArgumentNullException("titleDataSettings");
    if (!_persistentFileStorageService) throw engine::ArgumentNullException("persistentFileStorageService");
    if (!_dataLoaderBuiltIn) throw engine::ArgumentNullException("dataLoaderBuiltIn");
    if (!_dataLoaderCached) throw engine::ArgumentNullException("dataLoaderCached");
}

std::string TitleDataService::GetFromTitleData(const std::string& key) {
    // Fails both before the first load and when the loaded model carries no table, as with a
    // cached file that was missing.
    if (!_titleDataModel || !_titleDataModel->Data)
        throw engine::InvalidOperationException("Title Data needs to be initialized before trying to access it");
    if (const std::string* value = _titleDataModel->Data->Find(key)) return *value;
    HKLogger::Warning("Trying to get " + key + " from TitleData, but it doesn't exist.");
    // A missing key yields an empty text, so apart from the warning it looks the same as a key
    // stored with an empty value.
    return std::string();
}

// shared_from_this needs the service to be owned by a shared pointer already.
engine::Task<> TitleDataService::InitializeTitleData() { return InitializeAsync(shared_from_this()); }

engine::Task<> TitleDataService::InitializeAsync(std::shared_ptr<TitleDataService> self) {
    switch (self->_titleDataSettings->DataLoadMode) {
    case LoadMode::BuiltIn: {
        auto load = LoadFrom(self, self->_dataLoaderBuiltIn, false);
        co_await load;
        break;
    }
    case LoadMode::Remote: {
        if (!self->_dataLoaderRemote) throw engine::InvalidOperationException(NoRemoteLoader);
        auto load = LoadFrom(self, self->_dataLoaderRemote, true);
        co_await load;
        break;
    }
    case LoadMode::Smart: {
        auto versionQuery = self->_dataLoaderCached->GetTitleDataVersion();
        const std::int32_t cachedVersion = co_await versionQuery;
        if (self->_dataLoaderRemote) {
            auto comparing = self->IsCachedNewerOrSameAsRemote();
            const bool cachedIsNewer = co_await comparing;
            // Equal versions favour the cache: cached 7 against remote 7 loads the cached table,
            // while 6 against 7 loads the remote one and saves it.
            auto load = cachedIsNewer ? LoadFrom(self, self->_dataLoaderCached, false) : LoadFrom(self, self->_dataLoaderRemote, true);
            co_await load;
        } else if (cachedVersion != -1) {
            // Without a remote loader there is nothing to compare with: the cached table serves.
            auto load = LoadFrom(self, self->_dataLoaderCached, false);
            co_await load;
        } else {
            // Version -1 from the cached loader counts as no cache here, which leaves the built-in
            // table.
            auto load = LoadFrom(self, self->_dataLoaderBuiltIn, false);
            co_await load;
        }
        break;
    }
    }
    HKLogger::Verbose("TitleData Loaded!");
}

engine::Task<> TitleDataService::LoadFrom(std::shared_ptr<TitleDataService> self, std::shared_ptr<ITitleDataLoader> loader, bool cacheAfter) {
    auto loading = loader->LoadTitleData();
    std::shared_ptr<TitleDataModel> model = co_await loading;
    // The old model is replaced only once the load has finished, so lookups during a reload still
    // see the previous table.
    self->_titleDataModel = std::move(model);
    // Must follow the assignment, because the caching step saves whatever the member holds.
    if (cacheAfter) self->CacheLatestTitleDataFile();
}

void TitleDataService::CacheLatestTitleDataFile() {
    // With no model loaded, an empty optional goes to the storage instead of a table.
    const std::optional<TitleDataTable> data = _titleDataModel ? _titleDataModel->Data : std::nullopt;
    _persistentFileStorageService->SaveContentToFile(Loaders::CachedTitleDataLoader::CachedTitleDataFileName, data);
}

engine::Task<bool> TitleDataService::IsCachedNewerOrSameAsRemote() { return CompareAsync(shared_from_this()); }

engine::Task<bool> TitleDataService::CompareAsync(std::shared_ptr<TitleDataService> self) {
    if (!self->_dataLoaderRemote) throw engine::InvalidOperationException(NoRemoteLoader);
    auto cachedQuery = self->_dataLoaderCached->GetTitleDataVersion();
    const std::int32_t cached = co_await cachedQuery;
    auto remoteQuery = self->_dataLoaderRemote->GetTitleDataVersion();
    const std::int32_t remote = co_await remoteQuery;
    co_return cached >= remote;
}

} // namespace Hearthkit::TitleData
