/*
 * Declares a scene service that takes scene definitions at its public methods and does the work in
 * private static tasks, the load and unload ones keyed by string. It derives from
 * enable_shared_from_this, so an instance has to be owned by a shared_ptr before it can hand out a
 * pointer to itself. Its state is the analytics service and a map from key to scene.
 */
#pragma once
// Until the asset catalog and its scene service exist: scene loading straight on the engine's scene
// manager, with the scene service's analytics events and errors. Scenes are kept by address key.
#include "framework/services/Scene/ISceneService.h"
#include "liveops/Analytics/IAnalyticsService.h"

#include "engine/di/Types.h"

#include <map>
#include <memory>
#include <string>

namespace Tumblewick::App {

class EngineSceneService final : public Hearthkit::Scene::ISceneService, public std::enable_shared_from_this<EngineSceneService> {
public:
    using Inject = engine::di::Deps<Hearthkit::Analytics::IAnalyticsService>;
    explicit EngineSceneService(std::shared_ptr<Hearthkit::Analytics::IAnalyticsService> analyticsService);

    engine::Task<> LoadSceneAsync(std::shared_ptr<Hearthkit::Scene::ISceneDefinition> sceneToLoad, engine::LoadSceneMode mode) override;
    engine::Task<> SwitchSceneAsync(std::shared_ptr<Hearthkit::Scene::ISceneDefinition> sceneToUnload,
                                    std::shared_ptr<Hearthkit::Scene::ISceneDefinition> sceneToLoad, engine::LoadSceneMode mode) override;
    engine::Task<> UnloadSceneAsync(std::shared_ptr<Hearthkit::Scene::ISceneDefinition> sceneToUnload) override;

    bool IsLoaded(const std::string& key) const { return _scenes.count(key) > 0; }

private:
    // Static, with the service passed as a shared pointer by value: a running task can hold its
    // own reference and does not lean on a raw this.
    static engine::Task<> Load(std::shared_ptr<EngineSceneService> self, std::string key, engine::LoadSceneMode mode);
    static engine::Task<> Unload(std::shared_ptr<EngineSceneService> self, std::string key);
    static engine::Task<> Switch(std::shared_ptr<EngineSceneService> self, std::shared_ptr<Hearthkit::Scene::ISceneDefinition> from,
                                 std::shared_ptr<Hearthkit::Scene::ISceneDefinition> to, engine::LoadSceneMode mode);
    void Report(const char* eventName, const char* param1, const std::string& value1, const char* param2 = nullptr,
                const std::string& value2 = {});

    std::shared_ptr<Hearthkit::Analytics::IAnalyticsService> _analyticsService;
    // Weak pointers, so an entry does not keep its scene alive. IsLoaded looks at the key alone
    // and does not lock the pointer, so its answer turns false only when the entry is erased.
    std::map<std::string, std::weak_ptr<engine::Scene>> _scenes;
};

} // namespace Tumblewick::App
