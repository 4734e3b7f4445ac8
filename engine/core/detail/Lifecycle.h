#pragma once
// The engine's rules for when components hear their hooks. Every state change of an object or a
// component (activation, enabling, adding, destroying, scene loads) ends in Refresh, which brings
// the delivered state (awoken, OnEnable delivered) in line with the current one. Because Refresh
// reads the state afresh each time, hooks may activate, deactivate or destroy anything meanwhile.
#include <cstdint>
#include <exception>
#include <memory>
#include <utility>
#include <vector>

#include "engine/log/Log.h"

namespace engine {
class Component;
class GameObject;
class Scene;
class SceneManager;
}

namespace engine::detail {

class ComponentRegistry;

class Lifecycle {
public:
    // Runs `hook`, logging any exception as an engine exception.
    template <class F>
    static void Invoke(F&& hook) noexcept {
        try {
            std::forward<F>(hook)();
        } catch (...) {
            Log::Exception(std::current_exception());
        }
    }

    // Alive, active in its hierarchy, and in a scene whose objects may run.
    static bool CanRun(const GameObject& go);
    // The frame hooks (a bit per FrameHook) that the component's class overrides.
    static std::uint8_t FrameHooksOf(Component& component);
    static void Refresh(Component& component);
    // Refresh for every component of `root` and below, depth first, the object itself first.
    static void RefreshHierarchy(GameObject& root);

    static void DestroyObject(GameObject& go);
    static void DestroyComponent(Component& component);
    // Moves a root object into the kept-across-loads scene.
    static void DontDestroyOnLoad(GameObject& go);

    // The Player's phases.
    static void RunStarts(ComponentRegistry& registry);
    static void RunFixedUpdate(ComponentRegistry& registry);
    static void RunUpdate(ComponentRegistry& registry);
    static void RunLateUpdate(ComponentRegistry& registry);
    // OnApplicationPause / OnApplicationQuit for every live, awoken component of `scenes`.
    static void SendApplicationPause(const std::vector<std::shared_ptr<Scene>>& scenes, bool paused);
    static void SendApplicationQuit(const std::vector<std::shared_ptr<Scene>>& scenes);

    // Appends `root` and everything below it, depth first, the object itself first.
    static void CollectHierarchy(GameObject& root, std::vector<std::shared_ptr<GameObject>>& out);
    // Every component of `root` and below, in the same order.
    static void CollectComponents(GameObject& root, std::vector<std::shared_ptr<Component>>& out);

private:
    static ComponentRegistry* RegistryOf(const GameObject& go);
    static void Disable(Component& component);
};

} // namespace engine::detail
