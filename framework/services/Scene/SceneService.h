/*
 * Implements the scene contract on top of two injected services. The public calls do the reporting
 * and start the work, while the private static coroutines do the waiting and take what they need
 * by value. Instances must be owned by a shared_ptr, because a switch calls shared_from_this.
 */
#pragma once
// Loads, unloads and switches scenes through the asset catalog, reporting each operation to
// analytics before it starts, whatever its outcome.
#include "engine/di/Types.h"
#include "framework/core/Analytics/IAnalyticsService.h"
#include "framework/services/AssetCatalog/IAssetCatalogService.h"
#include "framework/services/Scene/ISceneService.h"

#include <memory>
#include <string>

namespace Hearthkit::Scene {

class SceneService final : public ISceneService, public std::enable_shared_from_this<SceneService> {
public:
    using Inject = engine::di::Deps<AssetCatalog::IAssetCatalogService, Analytics::IAnalyticsService>;
    // Scene loads go to the addressed-asset system with this priority.
    static constexpr int LoadPriority = 100;

    SceneService(std::shared_ptr<AssetCatalog::IAssetCatalogService> assetCatalogService,
                 std::shared_ptr<Analytics::IAnalyticsService> analyticsService);

    engine::Task<> LoadSceneAsync(std::shared_ptr<ISceneDefinition> sceneToLoad, engine::LoadSceneMode loadSceneMode) override;
    engine::Task<> SwitchSceneAsync(std::shared_ptr<ISceneDefinition> sceneToUnload, std::shared_ptr<ISceneDefinition> sceneToLoad,
                                    engine::LoadSceneMode loadSceneMode) override;
    engine::Task<> UnloadSceneAsync(std::shared_ptr<ISceneDefinition> sceneToUnload) override;

private:
    static engine::Task<> Await(engine::Task<engine::SceneInstance> operation);
    // Static with an explicit self: a member coroutine would hold only the raw this pointer, which
    // would not keep the service alive between the unload and the load.
    static engine::Task<> Switch(std::shared_ptr<SceneService> self, std::shared_ptr<ISceneDefinition> sceneToUnload,
                                 std::shared_ptr<ISceneDefinition> sceneToLoad, engine::LoadSceneMode loadSceneMode);
    // The defaults serve load and unload, which report one scene; a switch passes both pairs.
    void Report(const char* eventName, const char* key, const std::string& value, const char* secondKey = nullptr,
                const std::string& secondValue = {});

    const std::shared_ptr<AssetCatalog::IAssetCatalogService> _assetCatalogService;
    const std::shared_ptr<Analytics::IAnalyticsService> _analyticsService;
};

} // namespace Hearthkit::Scene
