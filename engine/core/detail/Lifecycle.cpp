#include "engine/core/detail/Lifecycle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/detail/ComponentRegistry.h"

#include <algorithm>

namespace engine::detail {
namespace {

std::shared_ptr<Component> SharedComponent(Component& component) {
    return std::static_pointer_cast<Component>(component.shared_from_this());
}

} // namespace

ComponentRegistry* Lifecycle::RegistryOf(const GameObject& go) {
    auto scene = go._scene.lock();
    return scene && scene->_manager ? &scene->_manager->_registry : nullptr;
}

bool Lifecycle::CanRun(const GameObject& go) {
    if (!go.IsAlive() || !go.ActiveInHierarchy()) return false;
    auto scene = go._scene.lock();
    return scene && scene->_state == Scene::State::Loaded;
}

void Lifecycle::Refresh(Component& c) {
    if (!c._takesHooks) return;
    auto go = c._gameObject.lock();
    if (!go) return;
    if (c.IsAlive() && !c._awoken && CanRun(*go)) {
        c._awoken = true;
        Invoke([&] { c.Awake(); });
    }
    // Read again: Awake may have changed anything.
    bool wanted = c.IsAlive() && c._enabled && c._awoken && CanRun(*go);
    if (wanted && !c._enableDelivered) {
        c._enableDelivered = true;
        if (auto* registry = RegistryOf(*go)) {
            auto shared = SharedComponent(c);
            registry->Add(shared);
            if (!c._started && !c._startQueued) {
                c._startQueued = true;
                registry->QueueStart(shared);
            }
        }
        Invoke([&] { c.OnEnable(); });
    } else if (!wanted && c._enableDelivered) {
        c._enableDelivered = false;
        if (auto* registry = RegistryOf(*go)) registry->Remove(c);
        Invoke([&] { c.OnDisable(); });
    }
}

void Lifecycle::CollectHierarchy(GameObject& root, std::vector<std::shared_ptr<GameObject>>& out) {
    out.push_back(std::static_pointer_cast<GameObject>(root.shared_from_this()));
    auto children = root.ChildObjects(); // a copy: hooks may reorder the original later
    for (auto& child : children) CollectHierarchy(*child, out);
}

void Lifecycle::RefreshHierarchy(GameObject& root) {
    std::vector<std::shared_ptr<GameObject>> nodes;
    CollectHierarchy(root, nodes);
    for (auto& node : nodes) {
        auto components = node->_components;
        for (auto& c : components) Refresh(*c);
    }
}

void Lifecycle::DestroyObject(GameObject& go) {
    if (!go.IsAlive()) return;
    std::vector<std::shared_ptr<GameObject>> nodes;
    CollectHierarchy(go, nodes);
    for (auto& node : nodes) {
        node->_destroyed = true;
        for (auto& c : node->_components) c->_destroyed = true;
    }
    for (auto& node : nodes) {
        auto components = node->_components;
        for (auto& c : components) {
            if (!c->_enableDelivered) continue;
            c->_enableDelivered = false;
            if (auto* registry = RegistryOf(*node)) registry->Remove(*c);
            Invoke([&] { c->OnDisable(); });
        }
    }
    for (auto& node : nodes) {
        auto components = node->_components;
        for (auto& c : components)
            if (c->_awoken && c->_takesHooks) Invoke([&] { c->OnDestroy(); });
    }
    // Out of the hierarchy now; freed with the graveyard at the end of the frame.
    auto self = nodes.front();
    auto scene = go._scene.lock();
    if (auto* list = go._transform->SiblingList()) list->erase(std::remove(list->begin(), list->end(), self), list->end());
    go._transform->_parent.reset();
    if (scene && scene->_manager) scene->_manager->Bury(self);
}

void Lifecycle::DestroyComponent(Component& c) {
    if (!c._takesHooks) throw InvalidOperationException("Can't destroy a Transform; destroy its GameObject instead.");
    if (!c.IsAlive()) return;
    auto self = SharedComponent(c);
    c._destroyed = true;
    auto go = c._gameObject.lock();
    if (c._enableDelivered) {
        c._enableDelivered = false;
        if (go)
            if (auto* registry = RegistryOf(*go)) registry->Remove(c);
        Invoke([&] { c.OnDisable(); });
    }
    if (c._awoken) Invoke([&] { c.OnDestroy(); });
    if (!go) return;
    auto& list = go->_components;
    list.erase(std::remove(list.begin(), list.end(), self), list.end());
    auto scene = go->_scene.lock();
    if (scene && scene->_manager) scene->_manager->Bury(self);
}

void Lifecycle::DontDestroyOnLoad(GameObject& go) {
    if (!go.IsAlive()) return;
    if (go._transform->Parent()) {
        Log::Warning("DontDestroyOnLoad only works for root GameObjects or components on root GameObjects.");
        return;
    }
    auto scene = go._scene.lock();
    if (!scene || !scene->_manager) return;
    auto kept = scene->_manager->DontDestroyOnLoadScene();
    if (kept == scene) return;
    auto self = std::static_pointer_cast<GameObject>(go.shared_from_this());
    auto& roots = scene->_roots;
    roots.erase(std::remove(roots.begin(), roots.end(), self), roots.end());
    kept->_roots.push_back(self);
    go.SetSceneRecursive(kept);
    // An object moved out of a scene that is still being built wakes now.
    RefreshHierarchy(go);
}

void Lifecycle::RunStarts(ComponentRegistry& registry) {
    while (registry.HasQueuedStarts()) {
        auto batch = registry.TakeStartQueue();
        for (auto& c : batch) {
            c->_startQueued = false;
            // One disabled before its Start waits; its next OnEnable queues it again.
            if (c->_started || !c->IsAlive() || !c->_enableDelivered) continue;
            c->_started = true;
            Invoke([&] { c->Start(); });
        }
    }
}

template <class Hook>
void Lifecycle::RunRunning(ComponentRegistry& registry, Hook hook) {
    const auto& snapshot = registry.BeginSnapshot();
    for (const auto& c : snapshot)
        if (c->IsAlive() && c->_enableDelivered && c->_started) Invoke([&] { hook(*c); });
    registry.EndSnapshot();
}

void Lifecycle::RunFixedUpdate(ComponentRegistry& registry) {
    RunRunning(registry, [](Component& c) { c.FixedUpdate(); });
}
void Lifecycle::RunUpdate(ComponentRegistry& registry) {
    RunRunning(registry, [](Component& c) { c.Update(); });
}
void Lifecycle::RunLateUpdate(ComponentRegistry& registry) {
    RunRunning(registry, [](Component& c) { c.LateUpdate(); });
}

namespace {
template <class F>
void ForEachAwokenComponent(const std::vector<std::shared_ptr<Scene>>& scenes, F&& f) {
    std::vector<std::shared_ptr<GameObject>> nodes;
    for (const auto& scene : scenes) {
        nodes.clear();
        for (auto& root : scene->GetRootGameObjects()) Lifecycle::CollectHierarchy(*root, nodes);
        for (auto& node : nodes) {
            auto components = node->Components();
            for (auto& c : components) f(*c);
        }
    }
}
} // namespace

void Lifecycle::SendApplicationPause(const std::vector<std::shared_ptr<Scene>>& scenes, bool paused) {
    ForEachAwokenComponent(scenes, [paused](Component& c) {
        if (c.IsAlive() && c._awoken && c._takesHooks) Invoke([&] { c.OnApplicationPause(paused); });
    });
}

void Lifecycle::SendApplicationQuit(const std::vector<std::shared_ptr<Scene>>& scenes) {
    ForEachAwokenComponent(scenes, [](Component& c) {
        if (c.IsAlive() && c._awoken && c._takesHooks) Invoke([&] { c.OnApplicationQuit(); });
    });
}

} // namespace engine::detail
