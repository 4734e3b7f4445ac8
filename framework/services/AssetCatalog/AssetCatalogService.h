#pragma once
// The asset catalog over the engine's addressed assets (engine::Addressables::Main()).
//
// Overlapping loads are merged: a second asset load of a key whose load is still running awaits
// that same load, so no asset is loaded twice. Each caller is answered by the type it asked for: a
// load that succeeds gives the object, which the typed load turns into the caller's type or null,
// as a cached object is; when the running load was asked for another type and failed (the asset is
// not of that type), the caller loads the key for its own type. A scene key is reserved when its load starts, so an
// overlapping load of it fails as "already Loaded", and a failed load gives the key back. A scene
// that loads without being loaded (activation off) is unloaded again before its failure is raised.
//
// Every call into the addressed-asset system passes through the protected Catalog* seams.
#include "engine/assets/AsyncOperation.h"
#include "engine/di/IInitializable.h"
#include "engine/di/Types.h"
#include "framework/core/AppRestart/Events/AppWillRestartEvent.h"
#include "framework/core/EventBus/IEventBus.h"
#include "framework/core/EventBus/IEventListener.h"
#include "framework/services/AssetCatalog/AssetCatalogModel.h"
#include "framework/services/AssetCatalog/IAssetCatalogService.h"

#include <map>
#include <memory>
#include <set>
#include <string>

namespace Hearthkit::AssetCatalog {

class AssetCatalogService : public IAssetCatalogService,
                            public engine::di::IInitializable,
                            public EventBus::IEventListener<AppRestart::Events::AppWillRestartEvent>,
                            public std::enable_shared_from_this<AssetCatalogService> {
public:
    using Interfaces = engine::di::Types<IAssetCatalogService, EventBus::IEventListener<AppRestart::Events::AppWillRestartEvent>>;
    using Inject = engine::di::Deps<AssetCatalogModel, EventBus::IEventBus>;

    AssetCatalogService(std::shared_ptr<AssetCatalogModel> assetCatalogModel, std::shared_ptr<EventBus::IEventBus> eventBus);

    engine::Task<engine::AssetObject> LoadAssetObjectAsync(const engine::AssetType& type, const AssetAddress& address) override;
    engine::Task<engine::AssetObject> LoadAssetObjectAsync(const engine::AssetType& type, const std::string& key) override;
    engine::Task<engine::SceneInstance> LoadSceneAsync(const AssetAddress& address, engine::LoadSceneMode loadSceneMode,
                                                       bool activateOnLoad, int priority) override;
    engine::Task<engine::SceneInstance> LoadSceneAsync(const std::string& key, engine::LoadSceneMode loadSceneMode, bool activateOnLoad,
                                                       int priority) override;
    void ReleaseAll(AssetCatalogReleaseOption option) override;
    bool ReleaseAsset(const AssetAddress& address) override;
    bool ReleaseAsset(const std::string& key) override;
    engine::Task<engine::SceneInstance> UnloadSceneAsync(const AssetAddress& address, bool autoReleaseHandle) override;
    engine::Task<engine::SceneInstance> UnloadSceneAsync(const std::string& key, bool autoReleaseHandle) override;

    // Registers for AppWillRestartEvent.
    void Initialize() override;
    // Releases every asset, then every scene instance.
    engine::Task<> OnEvent(AppRestart::Events::AppWillRestartEvent eventInstance) override;

protected:
    virtual engine::AsyncOperationHandle<engine::AssetObject> CatalogLoadAssetAsync(const engine::AssetType& type, const std::string& key);
    virtual engine::AsyncOperationHandle<engine::SceneInstance> CatalogLoadSceneAsync(const std::string& key, engine::LoadSceneMode loadSceneMode,
                                                                                      bool activateOnLoad, int priority);
    virtual void CatalogRelease(const engine::AssetObject& asset);
    // Starts the unload and does not wait for it.
    virtual void CatalogUnloadSceneAsync(const engine::SceneInstance& sceneInstance, bool autoReleaseHandle);
    virtual engine::AsyncOperationHandle<engine::SceneInstance> CatalogUnloadSceneAsyncWithHandle(const engine::SceneInstance& sceneInstance,
                                                                                                  bool autoReleaseHandle);

private:
    static engine::Task<engine::AssetObject> LoadAsset(std::shared_ptr<AssetCatalogService> self, engine::AssetType type, std::string key);
    // Awaits a running load of the key that was asked for another type.
    static engine::Task<engine::AssetObject> JoinLoad(std::shared_ptr<AssetCatalogService> self, engine::Task<engine::AssetObject> running,
                                                      engine::AssetType type, std::string key);
    static engine::Task<engine::SceneInstance> LoadScene(std::shared_ptr<AssetCatalogService> self, std::string key,
                                                         engine::LoadSceneMode loadSceneMode, bool activateOnLoad, int priority);

    const std::shared_ptr<AssetCatalogModel> _assetCatalogModel;
    const std::shared_ptr<EventBus::IEventBus> _eventBus;
    struct RunningLoad {
        engine::AssetType Type; // what the load was asked for
        engine::Task<engine::AssetObject> Task;
    };
    std::map<std::string, RunningLoad> _assetLoads; // by key
    std::set<std::string> _sceneLoads;                                    // keys whose load is running
};

} // namespace Hearthkit::AssetCatalog
