/*
 * Contract for scene changes that callers can await: each call takes shared scene definitions and
 * gives back a task that carries no result.
 */
#pragma once
// Loads, unloads and switches scenes named by scene definitions, reporting each to analytics.
#include "engine/core/SceneManager.h"
#include "engine/tasks/Task.h"
#include "framework/services/Scene/ISceneDefinition.h"

#include <memory>

namespace Hearthkit::Scene {

class ISceneService {
public:
    virtual ~ISceneService() = default;
    virtual engine::Task<> LoadSceneAsync(std::shared_ptr<ISceneDefinition> sceneToLoad, engine::LoadSceneMode loadSceneMode) = 0;
    // The scene to unload comes first. Both definitions have the same type, so the compiler will
    // not notice swapped arguments.
    virtual engine::Task<> SwitchSceneAsync(std::shared_ptr<ISceneDefinition> sceneToUnload,
                                            std::shared_ptr<ISceneDefinition> sceneToLoad,
                                            engine::LoadSceneMode loadSceneMode) = 0;
    virtual engine::Task<> UnloadSceneAsync(std::shared_ptr<ISceneDefinition> sceneToUnload) = 0;
};

} // namespace Hearthkit::Scene
