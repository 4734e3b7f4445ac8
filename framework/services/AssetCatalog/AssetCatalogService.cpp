/*
 * Loads, caches and releases addressed assets and scenes by runtime key. Overloads taking an
 * address check it and pass its key to the string overloads, which consult the model's caches and
 * the sets of running loads before starting a coroutine. A coroutine enters its result in the
 * cache only on success and removes its running entry on every outcome. Releasing works on the
 * caches alone, and an application restart releases everything.
 */
#include "framework/services/AssetCatalog/AssetCatalogService.h"

#include "engine/assets/Addressables.h"
#include "framework/core/Logger/HKLogger.h"

#include <fmt/format.h>

namespace Hearthkit::AssetCatalog {

using Logger::HKLogger;

namespace {
constexpr const char* NoRuntimeKey = "AssetAddress has no runtime key defined";

// Returns a reference into the address, valid only as long as that address lives. An empty key
// throws directly to the caller, before any task exists.
const std::string& CheckedKey(const AssetAddress& address) {
    if (!address.RuntimeKeyIsValid()) throw engine::NullReferenceException(NoRuntimeKey);
    return address.RuntimeKey();
}

// Looks the system up on each call instead of keeping it, and turns its absence into an exception
// the callers' normal failure paths can carry.
engine::Addressables& System() {
    auto* system = engine::Addressables::Main();
    if (!system) throw engine::InvalidOperationException("No addressed-asset system is running");
    return *system;
}
} // namespace

AssetCatalogService::AssetCatalogService(std::shared_ptr<AssetCatalogModel> assetCatalogModel, std::shared_ptr<EventBus::IEventBus> eventBus)
    : _assetCatalogModel(std::move(assetCatalogModel)), _eventBus(std::move(eventBus)) {}

// ---- Assets ----

engine::Task<engine::AssetObject> AssetCatalogService::LoadAssetObjectAsync(const engine::AssetType& type, const AssetAddress& address) {
    if (!address.RuntimeKeyIsValid()) {
        HKLogger::Warning(NoRuntimeKey);
        throw engine::NullReferenceException(NoRuntimeKey);
    }
    return LoadAssetObjectAsync(type, address.RuntimeKey());
}

// Tries three sources in order: the cache, a running load, a new load. A cached object is returned
// whatever type is asked for. Example: while a load of key "a" for type X runs, a second request
// for X gets the same task, and a request for Y goes through JoinLoad.
engine::Task<engine::AssetObject> AssetCatalogService::LoadAssetObjectAsync(const engine::AssetType& type, const std::string& key) {
    if (const auto* cached = _assetCatalogModel->AssetsCache.Find(key)) return engine::FromResult(*cached);
    if (auto running = _assetLoads.find(key); running != _assetLoads.end()) {
        if (running->second.Type.Type == type.Type) return running->second.Task;
        return JoinLoad(shared_from_this(), running->second.Task, type, key);
    }
    auto load = LoadAsset(shared_from_this(), type, key);
    // A load that finished during the call has already run its erase, so recording it now would
    // leave an entry that nothing removes. Later callers would then keep getting that old task,
    // even after a failure or a release.
    if (!load.IsCompleted()) _assetLoads.insert_or_assign(key, RunningLoad{type, load});
    return load;
}

// Waits for the other type's load and shares its object on success; on failure it starts over for
// its own type.
engine::Task<engine::AssetObject> AssetCatalogService::JoinLoad(std::shared_ptr<AssetCatalogService> self,
                                                                engine::Task<engine::AssetObject> running, engine::AssetType type,
                                                                std::string key) {
    engine::AssetObject object;
    bool failed = false;
    try {
        object = co_await running;
    } catch (...) {
        // C++ does not allow co_await inside a catch handler, so the failure is only noted here
        // and the second attempt is made after the block.
        failed = true;
    }
    if (!failed) co_return object;
    // The failure belongs to the other type's load: this caller's own type may well load.
    auto own = self->LoadAssetObjectAsync(type, key);
    object = co_await own;
    co_return object;
}

// The service pointer, type and key are taken by value: the coroutine outlives the call that
// started it, so references to the caller's arguments could dangle, and self keeps the service
// alive while the load is suspended.
engine::Task<engine::AssetObject> AssetCatalogService::LoadAsset(std::shared_ptr<AssetCatalogService> self, engine::AssetType type,
                                                                 std::string key) {
    // Declared outside the try block because the status and the cause of failure are read after
    // it.
    engine::AsyncOperationHandle<engine::AssetObject> operation;
    engine::AssetObject result;
    try {
        operation = self->CatalogLoadAssetAsync(type, key);
        auto loading = operation.Task();
        result = co_await loading;
    } catch (...) {
        // The entry goes before the failure is passed on, so a JoinLoad caller that retries does
        // not find this failed load again.
        self->_assetLoads.erase(key);
        throw;
    }
    self->_assetLoads.erase(key);
    // A failure can also show only in the handle's status, without the await throwing. It is
    // raised before the cache is written, so failed loads are never cached and the next request
    // tries again.
    if (operation.Status() == engine::AsyncOperationStatus::Failed)
        throw engine::Exception(fmt::format("Failed to load asset {0}", key), operation.OperationException());
    self->_assetCatalogModel->AssetsCache.Set(key, result);
    co_return result;
}

bool AssetCatalogService::ReleaseAsset(const AssetAddress& address) { return ReleaseAsset(CheckedKey(address)); }

bool AssetCatalogService::ReleaseAsset(const std::string& key) {
    // Released before removal, because the found pointer refers to the cache's own entry. A key
    // that is not cached releases nothing, and the result is whatever Remove reports.
    if (const auto* cached = _assetCatalogModel->AssetsCache.Find(key)) CatalogRelease(*cached);
    return _assetCatalogModel->AssetsCache.Remove(key);
}

void AssetCatalogService::ReleaseAll(AssetCatalogReleaseOption option) {
    auto& model = *_assetCatalogModel;
    // The option is tested bit by bit: All is 3, and both 3 & 1 and 3 & 2 are non-zero, so both
    // blocks run; Assets is 1, and 1 & 2 is 0, so scenes stay.
    if (HasFlag(option, AssetCatalogReleaseOption::Assets)) {
        for (const auto& [key, asset] : model.AssetsCache) CatalogRelease(asset);
        model.AssetsCache.Clear();
    }
    if (HasFlag(option, AssetCatalogReleaseOption::SceneInstances)) {
        // The unloads are only started here, so the cache is emptied while scenes may still be
        // unloading.
        for (const auto& [key, instance] : model.SceneInstancesCache) CatalogUnloadSceneAsync(instance, true);
        model.SceneInstancesCache.Clear();
    }
}

// ---- Scenes ----

engine::Task<engine::SceneInstance> AssetCatalogService::LoadSceneAsync(const AssetAddress& address, engine::LoadSceneMode loadSceneMode,
                                                                        bool activateOnLoad, int priority) {
    const std::string& key = CheckedKey(address);
    HKLogger::Verbose(fmt::format("Loading scene {0}", key));
    return LoadSceneAsync(key, loadSceneMode, activateOnLoad, priority);
}

engine::Task<engine::SceneInstance> AssetCatalogService::LoadSceneAsync(const std::string& key, engine::LoadSceneMode loadSceneMode,
                                                                        bool activateOnLoad, int priority) {
    return LoadScene(shared_from_this(), key, loadSceneMode, activateOnLoad, priority);
}

engine::Task<engine::SceneInstance> AssetCatalogService::LoadScene(std::shared_ptr<AssetCatalogService> self, std::string key,
                                                                   engine::LoadSceneMode loadSceneMode, bool activateOnLoad, int priority) {
    // Being inside the coroutine, this refusal reaches the caller through the returned task,
    // unlike the address overload's check for a missing key. It covers open scenes as well as
    // those still loading.
    if (self->_assetCatalogModel->SceneInstancesCache.ContainsKey(key) || self->_sceneLoads.count(key))
        throw engine::Exception(fmt::format("Scene {0} is already Loaded", key));
    self->_sceneLoads.insert(key);
    engine::AsyncOperationHandle<engine::SceneInstance> operation;
    engine::SceneInstance instance;
    try {
        operation = self->CatalogLoadSceneAsync(key, loadSceneMode, activateOnLoad, priority);
        auto loading = operation.Task();
        instance = co_await loading;
    } catch (...) {
        self->_sceneLoads.erase(key);
        throw;
    }
    // Success needs both a status other than Failed and a valid instance; whether the scene is
    // also open is tested separately, since a valid one that is not open must still be unloaded.
    const bool succeeded = operation.Status() != engine::AsyncOperationStatus::Failed && instance.IsValid();
    if (succeeded && instance.IsLoaded()) {
        // No suspension point lies between giving up the reservation and filling the cache, so
        // this coroutine never waits with the key in neither place.
        self->_sceneLoads.erase(key);
        self->_assetCatalogModel->SceneInstancesCache.Set(key, instance);
        co_return instance;
    }
    if (succeeded) {
        // Loaded but not open (activation off): nothing stays loaded that nobody holds.
        try {
            auto unloading = self->CatalogUnloadSceneAsyncWithHandle(instance, true).Task();
            co_await unloading;
        } catch (...) {
            // An unload failure is only logged, so that the caller still receives the load failure
            // raised below.
            HKLogger::Exception(std::current_exception());
        }
    }
    // Given back only after the unload has ended, so a new load of the key is refused while the
    // rejected scene is still going away.
    self->_sceneLoads.erase(key);
    // The cause (a damaged scene file names its file, JSON path and reason) goes with the failure.
    throw engine::Exception(fmt::format("Failed to load scene ´{0}´", key), operation.OperationException());
}

engine::Task<engine::SceneInstance> AssetCatalogService::UnloadSceneAsync(const AssetAddress& address, bool autoReleaseHandle) {
    const std::string& key = CheckedKey(address);
    HKLogger::Verbose(fmt::format("Unloading scene {0}", key));
    return UnloadSceneAsync(key, autoReleaseHandle);
}

engine::Task<engine::SceneInstance> AssetCatalogService::UnloadSceneAsync(const std::string& key, bool) {
    auto& cache = _assetCatalogModel->SceneInstancesCache;
    const auto* cached = cache.Find(key);
    if (!cached) throw engine::Exception(fmt::format("Scene ´{0}´ cannot be unloaded as it was not loaded", key));
    // Copied first, because the found pointer refers to the entry that Remove drops.
    engine::SceneInstance instance = *cached;
    // The entry goes before the unload starts, so a second unload of the key fails as not loaded,
    // and the key can be loaded again without waiting for this unload.
    cache.Remove(key);
    return CatalogUnloadSceneAsyncWithHandle(instance, true).Task();
}

// ---- Restart ----

void AssetCatalogService::Initialize() {
    // This cannot be done in the constructor: shared_from_this works only once a shared_ptr owns
    // the service.
    _eventBus->AddListener<AppRestart::Events::AppWillRestartEvent>(
        std::static_pointer_cast<EventBus::IEventListener<AppRestart::Events::AppWillRestartEvent>>(shared_from_this()));
}

engine::Task<> AssetCatalogService::OnEvent(AppRestart::Events::AppWillRestartEvent) {
    HKLogger::Verbose("Releasing all assets and scenes because the application will restart");
    try {
        ReleaseAll(AssetCatalogReleaseOption::All);
    } catch (...) {
        // Failures are returned in the task rather than thrown at the dispatcher. A completed task
        // means the scene unloads were started, not that they have finished.
        return engine::Task<>::FromException(std::current_exception());
    }
    return engine::Task<>::Completed();
}

// ---- Seams ----

engine::AsyncOperationHandle<engine::AssetObject> AssetCatalogService::CatalogLoadAssetAsync(const engine::AssetType& type, const std::string& key) {
    return System().LoadAssetAsync(type, key);
}

engine::AsyncOperationHandle<engine::SceneInstance> AssetCatalogService::CatalogLoadSceneAsync(const std::string& key,
                                                                                               engine::LoadSceneMode loadSceneMode,
                                                                                               bool activateOnLoad, int priority) {
    return System().LoadSceneAsync(key, loadSceneMode, activateOnLoad, priority);
}

void AssetCatalogService::CatalogRelease(const engine::AssetObject& asset) { System().Release(asset); }

void AssetCatalogService::CatalogUnloadSceneAsync(const engine::SceneInstance& sceneInstance, bool autoReleaseHandle) {
    (void)System().UnloadSceneAsync(sceneInstance, autoReleaseHandle);
}

// Returns the handle, for callers that await the unload or pass its task on; ReleaseAll uses the
// variant without one.
engine::AsyncOperationHandle<engine::SceneInstance> AssetCatalogService::CatalogUnloadSceneAsyncWithHandle(const engine::SceneInstance& sceneInstance,
                                                                                                           bool autoReleaseHandle) {
    return System().UnloadSceneAsync(sceneInstance, autoReleaseHandle);
}

} // namespace Hearthkit::AssetCatalog
