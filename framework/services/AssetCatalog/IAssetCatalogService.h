#pragma once
// The framework's one gateway to the addressed-asset system: assets and scenes loaded by address or
// by key, asset loads answered from a cache after the first, a scene never loaded twice nor
// unloaded when it was not loaded here.
//
// Keys are the runtime keys of addresses (asset keys of the content index). The typed asset loads
// are templates over the type-erased ones, which implementations override: LoadAssetAsync<T> gives
// the cached or loaded object as a T, or null when it is of another type.
//
// Errors raised "at the call" (an address without a valid key, unloading a scene that was not
// loaded) throw from the call; every other failure travels in the returned task.
#include "engine/assets/AssetObject.h"
#include "engine/assets/SceneInstance.h"
#include "engine/core/SceneManager.h"
#include "engine/tasks/Task.h"
#include "framework/services/AssetCatalog/AssetAddress.h"
#include "framework/services/AssetCatalog/AssetCatalogReleaseOption.h"

#include <memory>
#include <string>

namespace Hearthkit::AssetCatalog {

class IAssetCatalogService {
public:
    virtual ~IAssetCatalogService() = default;

    template <class T>
    engine::Task<std::shared_ptr<T>> LoadAssetAsync(const AssetAddress& address) {
        return As<T>(LoadAssetObjectAsync(engine::AssetType::Of<T>(), address));
    }
    template <class T>
    engine::Task<std::shared_ptr<T>> LoadAssetAsync(const std::string& key) {
        return As<T>(LoadAssetObjectAsync(engine::AssetType::Of<T>(), key));
    }

    // The object cached or loaded under the key, whatever its type; `type` is what the caller asks
    // for, passed to the addressed-asset system for a load.
    virtual engine::Task<engine::AssetObject> LoadAssetObjectAsync(const engine::AssetType& type, const AssetAddress& address) = 0;
    virtual engine::Task<engine::AssetObject> LoadAssetObjectAsync(const engine::AssetType& type, const std::string& key) = 0;

    virtual engine::Task<engine::SceneInstance> LoadSceneAsync(const AssetAddress& address, engine::LoadSceneMode loadSceneMode,
                                                               bool activateOnLoad, int priority) = 0;
    virtual engine::Task<engine::SceneInstance> LoadSceneAsync(const std::string& key, engine::LoadSceneMode loadSceneMode,
                                                               bool activateOnLoad, int priority) = 0;

    virtual void ReleaseAll(AssetCatalogReleaseOption option) = 0;
    // Whether the key was cached (and is now released).
    virtual bool ReleaseAsset(const AssetAddress& address) = 0;
    virtual bool ReleaseAsset(const std::string& key) = 0;

    // `autoReleaseHandle` has no effect: the unload always releases its operation.
    virtual engine::Task<engine::SceneInstance> UnloadSceneAsync(const AssetAddress& address, bool autoReleaseHandle) = 0;
    virtual engine::Task<engine::SceneInstance> UnloadSceneAsync(const std::string& key, bool autoReleaseHandle) = 0;

private:
    template <class T>
    static engine::Task<std::shared_ptr<T>> As(engine::Task<engine::AssetObject> load) {
        engine::AssetObject object = co_await load;
        co_return object.template As<T>();
    }
};

} // namespace Hearthkit::AssetCatalog
