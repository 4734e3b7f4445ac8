/*
 * Loads, unloads and switches scenes through the engine's scene manager, by the key of their asset
 * address, and logs an analytics event for each request. The public methods log and hand over to
 * private coroutines, which do the waiting. _scenes holds the keys that are loaded or being
 * loaded; it decides whether a load is a duplicate and whether an unload has anything to act on,
 * so a scene loaded by other means cannot be unloaded here.
 */
#include "app/StandIns/EngineSceneService.h"

#include "engine/core/Scene.h"
#include "engine/pools/CollectionPool.h"
#include "liveops/Analytics/AnalyticsConstants.h"

#include <fmt/format.h>

namespace Tumblewick::App {

using Hearthkit::Analytics::AnalyticsConstants;

namespace {
const std::string& KeyOf(const Hearthkit::Scene::ISceneDefinition& definition) {
    const auto& address = definition.AssetAddress();
    if (!address.RuntimeKeyIsValid()) throw engine::ArgumentException("The scene's asset address has no valid key", "assetAddress");
    return address.RuntimeKey();
}

// Load calls this inside its try block, so a missing manager also frees the key it has just
// reserved.
engine::SceneManager& Scenes() {
    auto* scenes = engine::SceneManager::Main();
    if (!scenes) throw engine::InvalidOperationException("No scene manager is running");
    return *scenes;
}
} // namespace

EngineSceneService::EngineSceneService(std::shared_ptr<Hearthkit::Analytics::IAnalyticsService> analyticsService)
    : _analyticsService(std::move(analyticsService)) {}

void EngineSceneService::Report(const char* eventName, const char* param1, const std::string& value1, const char* param2,
                                const std::string& value2) {
    auto parameters = engine::CollectionPool<Hearthkit::Analytics::AnalyticsParameters>::Lease();
    (*parameters)[param1] = value1;
    // A null param2 gives an event with one parameter, and value2 is then ignored.
    if (param2) (*parameters)[param2] = value2;
    _analyticsService->LogEvent(eventName, parameters.Get());
}

engine::Task<> EngineSceneService::LoadSceneAsync(std::shared_ptr<Hearthkit::Scene::ISceneDefinition> sceneToLoad,
                                                  engine::LoadSceneMode mode) {
    Report(AnalyticsConstants::SceneLoadedEvent, AnalyticsConstants::SceneLoadedParam, sceneToLoad->Name());
    // An invalid key throws straight from this call, while a duplicate load is refused inside the
    // coroutine. Passing shared_from_this keeps the service alive while the load is waited for.
    return Load(shared_from_this(), KeyOf(*sceneToLoad), mode);
}

engine::Task<> EngineSceneService::UnloadSceneAsync(std::shared_ptr<Hearthkit::Scene::ISceneDefinition> sceneToUnload) {
    Report(AnalyticsConstants::SceneUnloadedEvent, AnalyticsConstants::SceneUnloadedParam, sceneToUnload->Name());
    const std::string& key = KeyOf(*sceneToUnload);
    // Must come before Unload, whose lookup with [] would quietly add an entry for an unknown key.
    if (!_scenes.count(key)) throw engine::InvalidOperationException(fmt::format("Scene ´{0}´ cannot be unloaded as it was not loaded", key));
    return Unload(shared_from_this(), key);
}

engine::Task<> EngineSceneService::SwitchSceneAsync(std::shared_ptr<Hearthkit::Scene::ISceneDefinition> sceneToUnload,
                                                    std::shared_ptr<Hearthkit::Scene::ISceneDefinition> sceneToLoad,
                                                    engine::LoadSceneMode mode) {
    return Switch(shared_from_this(), std::move(sceneToUnload), std::move(sceneToLoad), mode);
}

// The key is taken by value because the coroutine needs it after the wait, when the caller's
// definition may be gone.
engine::Task<> EngineSceneService::Load(std::shared_ptr<EngineSceneService> self, std::string key, engine::LoadSceneMode mode) {
    if (self->_scenes.count(key)) throw engine::InvalidOperationException(fmt::format("Scene {0} is already Loaded", key));
    // An empty entry reserves the key before the wait, so a second load of the same scene is
    // refused while the first is still going on.
    self->_scenes[key] = {};
    std::shared_ptr<engine::Scene> scene;
    try {
        auto loading = Scenes().LoadSceneAsync(key, mode);
        scene = co_await loading;
    } catch (...) {
        // Gives the key back; left in place, it would make every retry fail as already loaded.
        self->_scenes.erase(key);
        throw;
    }
    if (!scene || !scene->IsLoaded()) {
        self->_scenes.erase(key);
        throw engine::InvalidOperationException(fmt::format("Failed to load scene ´{0}´", key));
    }
    self->_scenes[key] = scene;
}

engine::Task<> EngineSceneService::Unload(std::shared_ptr<EngineSceneService> self, std::string key) {
    // The entry does not own the scene, so lock gives null once the scene is gone; the key is then
    // simply forgotten.
    auto scene = self->_scenes[key].lock();
    self->_scenes.erase(key);
    if (!scene) co_return;
    auto unloading = Scenes().UnloadSceneAsync(scene);
    co_await unloading;
}

engine::Task<> EngineSceneService::Switch(std::shared_ptr<EngineSceneService> self, std::shared_ptr<Hearthkit::Scene::ISceneDefinition> from,
                                          std::shared_ptr<Hearthkit::Scene::ISceneDefinition> to, engine::LoadSceneMode mode) {
    self->Report(AnalyticsConstants::SceneSwitchedEvent, AnalyticsConstants::SceneLoadedParam, to->Name(),
                 AnalyticsConstants::SceneUnloadedParam, from->Name());
    // The unload must finish before the load begins, and if it throws, the new scene is not
    // loaded. Both calls log their own events, so a complete switch logs three.
    auto unloading = self->UnloadSceneAsync(from);
    co_await unloading;
    auto loading = self->LoadSceneAsync(to, mode);
    co_await loading;
}

} // namespace Tumblewick::App
