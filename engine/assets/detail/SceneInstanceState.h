#pragma once
// The shared record behind SceneInstance.
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/tasks/Task.h"

#include <memory>
#include <string>

namespace engine::detail {

struct SceneInstanceState {
    std::string Key;
    LoadSceneMode Mode = LoadSceneMode::Single;
    int Priority = 0;
    SceneManager* Manager = nullptr;
    bool Activated = false;
    bool Released = false;
    std::weak_ptr<Scene> Built;
    Task<> Activation; // the build, once asked
};

// Queues the scene's load on its manager; completes once it has loaded (or fails with the loader's
// failure). A scene released meanwhile is unloaded again as soon as it is built.
Task<> BuildScene(std::shared_ptr<SceneInstanceState> state);

} // namespace engine::detail
