/*
 * Pairs catalog scene operations with analytics events. Load and unload each call Report, start
 * the catalog operation and pass its task to Await, which drops the scene instance. A switch
 * reports itself and then goes through the same two methods, so a completed switch logs three
 * events: switched, unloaded and loaded. The definitions passed in must not be null.
 */
#include "framework/services/Scene/SceneService.h"

#include "engine/pools/CollectionPool.h"
#include "framework/core/Analytics/AnalyticsConstants.h"

namespace Hearthkit::Scene {

using Analytics::AnalyticsConstants;

SceneService::SceneService(std::shared_ptr<AssetCatalog::IAssetCatalogService> assetCatalogService,
                           std::shared_ptr<Analytics::IAnalyticsService> analyticsService)
    : _assetCatalogService(std::move(assetCatalogService)), _analyticsService(std::move(analyticsService)) {}

void SceneService::Report(const char* eventName, const char* key, const std::string& value, const char* secondKey,
                          const std::string& secondValue) {
    auto parameters = engine::CollectionPool<Analytics::AnalyticsParameters>::Lease();
    (*parameters)[key] = value;
    // A null second key means an event with one parameter; the second value is then ignored.
    if (secondKey) (*parameters)[secondKey] = secondValue;
    _analyticsService->LogEvent(eventName, parameters.Get());
}

engine::Task<> SceneService::LoadSceneAsync(std::shared_ptr<ISceneDefinition> sceneToLoad, engine::LoadSceneMode loadSceneMode) {
    Report(AnalyticsConstants::SceneLoadedEvent, AnalyticsConstants::SceneLoadedParam, sceneToLoad->Name());
    return Await(_assetCatalogService->LoadSceneAsync(sceneToLoad->AssetAddress(), loadSceneMode, true, LoadPriority));
}

engine::Task<> SceneService::UnloadSceneAsync(std::shared_ptr<ISceneDefinition> sceneToUnload) {
    Report(AnalyticsConstants::SceneUnloadedEvent, AnalyticsConstants::SceneUnloadedParam, sceneToUnload->Name());
    return Await(_assetCatalogService->UnloadSceneAsync(sceneToUnload->AssetAddress(), true));
}

engine::Task<> SceneService::SwitchSceneAsync(std::shared_ptr<ISceneDefinition> sceneToUnload, std::shared_ptr<ISceneDefinition> sceneToLoad,
                                              engine::LoadSceneMode loadSceneMode) {
    // The definitions move into the coroutine's frame, which holds them until both steps are over.
    return Switch(shared_from_this(), std::move(sceneToUnload), std::move(sceneToLoad), loadSceneMode);
}

engine::Task<> SceneService::Switch(std::shared_ptr<SceneService> self, std::shared_ptr<ISceneDefinition> sceneToUnload,
                                    std::shared_ptr<ISceneDefinition> sceneToLoad, engine::LoadSceneMode loadSceneMode) {
    self->Report(AnalyticsConstants::SceneSwitchedEvent, AnalyticsConstants::SceneLoadedParam, sceneToLoad->Name(),
                 AnalyticsConstants::SceneUnloadedParam, sceneToUnload->Name());
    auto unloading = self->UnloadSceneAsync(sceneToUnload);
    // The load is requested only after the unload has finished. If the unload throws, the
    // exception leaves here and the new scene is never requested.
    co_await unloading;
    auto loading = self->LoadSceneAsync(sceneToLoad, loadSceneMode);
    co_await loading;
}

// Taking the task by value lets the coroutine own it while it waits. An exception from the
// operation passes on to whoever awaits the result.
engine::Task<> SceneService::Await(engine::Task<engine::SceneInstance> operation) { co_await operation; }

} // namespace Hearthkit::Scene
