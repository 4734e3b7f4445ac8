/*
 * Decides when components hear their hooks and runs the per-frame phases. Refresh compares what a
 * component has heard so far with what its current state calls for, then delivers Awake, OnEnable
 * or OnDisable and enters it in, or takes it out of, its manager's registry. Delivering OnEnable
 * also queues the first Start; RunStarts drains that queue, and the frame phases pass over a
 * component until its Start has been called. Flags change before the hook they stand for, so a
 * hook that leads back into this code sees the new state and is not delivered twice.
 */
#include "engine/core/detail/Lifecycle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/detail/ComponentRegistry.h"
#include "engine/core/detail/Scratch.h"

#include <algorithm>

namespace engine::detail {
namespace {

std::shared_ptr<Component> SharedComponent(Component& component) {
    return std::static_pointer_cast<Component>(component.shared_from_this());
}

} // namespace

// Null when the scene is gone or has no manager. Refresh still delivers OnEnable then, but the
// component enters no frame list and no Start is queued.
ComponentRegistry* Lifecycle::RegistryOf(const GameObject& go) {
    auto scene = go._scene.lock();
    return scene && scene->_manager ? &scene->_manager->_registry : nullptr;
}

bool Lifecycle::CanRun(const GameObject& go) {
    if (!go.IsAlive() || !go.ActiveInHierarchy()) return false;
    auto scene = go._scene.lock();
    return scene && scene->_state == Scene::State::Loaded;
}

// Bit h stands for the hook whose FrameHook value is h, so under GCC a class overriding just
// Update and LateUpdate gives 2 | 4 = 6.
std::uint8_t Lifecycle::FrameHooksOf(Component& c) {
    if (!c._takesHooks) return 0;
#if defined(__GNUC__) && !defined(__clang__)
    // GCC resolves a bound pointer to a virtual member to the final overrider's address, which is
    // the base's own function exactly when the class does not override it.
    using Resolved = void (*)(Component*);
    // Overrides none of the frame hooks, so resolving them on it gives the base functions'
    // addresses to compare with.
    struct Plain final : Component {
        std::string Name() const override { return {}; }
    };
    static Plain plain;
    auto resolve = [](Component& target, void (Component::*hook)()) {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"
        return reinterpret_cast<Resolved>(target.*hook);
#pragma GCC diagnostic pop
    };
    // Must stay in the order of FrameHook, since the index becomes the bit.
    void (Component::*hooks[])() = {&Component::FixedUpdate, &Component::Update, &Component::LateUpdate};
    std::uint8_t mask = 0;
    for (std::size_t h = 0; h < FrameHookCount; ++h)
        if (resolve(c, hooks[h]) != resolve(plain, hooks[h])) mask = static_cast<std::uint8_t>(mask | (1u << h));
    return mask;
#else
    // (1 << 3) - 1 = 7. A bit too many costs extra calls, while a missing one would lose an
    // override.
    return (1u << FrameHookCount) - 1; // unknown: every hook is walked
#endif
}

// The flag and the registry entry go first: if OnDisable triggers another Refresh, that one finds
// nothing left to disable, and may even enable the component again.
void Lifecycle::Disable(Component& c) {
    c._enableDelivered = false;
    ComponentRegistry::RemoveFromItsRegistry(c);
    Invoke([&] { c.OnDisable(); });
}

// Awake does not depend on _enabled: a disabled component on a running object still awakes, and
// hears OnEnable once it is enabled. When delivered and wanted state already agree, nothing is
// called, so repeated calls are harmless.
void Lifecycle::Refresh(Component& c) {
    if (!c._takesHooks || c._released) return;
    auto go = c._gameObject.lock();
    if (!go) return;
    if (c.IsAlive() && !c._awoken && CanRun(*go)) {
        c._awoken = true;
        Invoke([&] { c.Awake(); });
    }
    // Read again: Awake may have changed anything.
    bool wanted = c.IsAlive() && c._enabled && c._awoken && CanRun(*go);
    if (wanted && !c._enableDelivered) {
        // Flagged and listed before OnEnable runs, so an OnEnable that disables its own component
        // lets the nested Refresh take it out of the registry again.
        c._enableDelivered = true;
        if (auto* registry = RegistryOf(*go)) {
            registry->Add(c);
            // Start comes once in a component's life, and _startQueued keeps a quick disable and
            // enable from queueing it twice.
            if (!c._started && !c._startQueued) {
                c._startQueued = true;
                registry->QueueStart(SharedComponent(c));
            }
        }
        Invoke([&] { c.OnEnable(); });
    } else if (!wanted && c._enableDelivered) {
        Disable(c);
    } else if (wanted && c._registry) {
        // Moved into a scene of another manager while running: its frames follow it.
        auto* registry = RegistryOf(*go);
        if (registry && registry != c._registry) registry->Add(c);
    }
}

void Lifecycle::CollectHierarchy(GameObject& root, std::vector<std::shared_ptr<GameObject>>& out) {
    // Pre-order with an explicit stack, so deep hierarchies cannot overflow the call stack.
    Scratch<GameObject*> stack;
    stack->push_back(&root);
    while (!stack->empty()) {
        GameObject* node = stack->back();
        stack->pop_back();
        // The shared pointer keeps the node alive for the caller, even if a hook detaches it from
        // the hierarchy before its turn.
        out.push_back(std::static_pointer_cast<GameObject>(node->shared_from_this()));
        const auto& children = node->ChildObjects();
        // Pushed last to first, so the first child is popped next. For a root with children A and
        // B, where A has child C, the order is root, A, C, B.
        for (auto child = children.rbegin(); child != children.rend(); ++child) stack->push_back(child->get());
    }
}

void Lifecycle::CollectComponents(GameObject& root, std::vector<std::shared_ptr<Component>>& out) {
    Scratch<std::shared_ptr<GameObject>> nodes;
    CollectHierarchy(root, *nodes);
    for (const auto& node : *nodes) out.insert(out.end(), node->_components.begin(), node->_components.end());
}

void Lifecycle::RefreshHierarchy(GameObject& root) {
    // Refresh reads every state afresh, so the list can be taken before any hook runs.
    Scratch<std::shared_ptr<Component>> components;
    CollectComponents(root, *components);
    for (const auto& c : *components) Refresh(*c);
}

// Works in passes over the whole hierarchy: mark everything destroyed, then deliver OnDisable,
// then OnDestroy. By the first OnDestroy, each component that was enabled has heard its OnDisable.
// A second call, also one from a hook, returns at once.
void Lifecycle::DestroyObject(GameObject& go) {
    if (!go.IsAlive()) return;
    Scratch<std::shared_ptr<GameObject>> nodes;
    CollectHierarchy(go, *nodes);
    for (const auto& node : *nodes) {
        node->_destroyed = true;
        for (const auto& c : node->_components) c->_destroyed = true;
    }
    // Every node is dead now, so no hook can add or remove their components meanwhile.
    for (const auto& node : *nodes)
        for (std::size_t i = 0; i < node->_components.size(); ++i) {
            Component& c = *node->_components[i];
            // Checked at its turn, because an earlier hook may have led to a Refresh that already
            // delivered this OnDisable.
            if (c._enableDelivered) Disable(c);
        }
    for (const auto& node : *nodes)
        for (std::size_t i = 0; i < node->_components.size(); ++i) {
            Component& c = *node->_components[i];
            // A component that never awoke gets no OnDestroy.
            if (c._awoken && c._takesHooks) Invoke([&] { c.OnDestroy(); });
        }
    // Out of the hierarchy now; freed with the graveyard at the end of the frame.
    auto self = nodes->front();
    auto scene = go._scene.lock();
    if (auto* list = go._transform->SiblingList()) list->Remove(go);
    go._transform->SetParentPointers(nullptr);
    if (scene && scene->_manager) scene->_manager->Bury(self);
}

void Lifecycle::DestroyComponent(Component& c) {
    if (!c._takesHooks) throw InvalidOperationException("Can't destroy a Transform; destroy its GameObject instead.");
    if (!c.IsAlive()) return;
    // Holds the component through its hooks and past the erase below, which drops the object's own
    // reference.
    auto self = SharedComponent(c);
    c._destroyed = true;
    auto go = c._gameObject.lock();
    if (c._enableDelivered) Disable(c);
    if (c._awoken) Invoke([&] { c.OnDestroy(); });
    // With the object gone there is no component list to leave and no scene to find a graveyard
    // through.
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
    // Keeps the object owned between leaving one root list and entering the other.
    auto self = std::static_pointer_cast<GameObject>(go.shared_from_this());
    scene->_roots.Remove(go);
    kept->_roots.Add(self);
    go.SetSceneRecursive(kept);
    // An object moved out of a scene that is still being built wakes now.
    RefreshHierarchy(go);
}

// Loops until the queue stays empty, so components enabled by a Start get their own Start in the
// same call, before the phase that follows.
void Lifecycle::RunStarts(ComponentRegistry& registry) {
    while (registry.HasQueuedStarts()) {
        auto& batch = registry.TakeStartQueue();
        for (const auto& c : batch) {
            // Cleared before the checks, so a component skipped here can be queued again by a
            // later OnEnable.
            c->_startQueued = false;
            // One disabled before its Start waits; its next OnEnable queues it again.
            if (c->_started || !c->IsAlive() || !c->_enableDelivered) continue;
            // Set before the call, so a Start that throws is logged and not tried again.
            c->_started = true;
            Invoke([&] { c->Start(); });
        }
    }
}

namespace {
template <class Hook>
void RunPhase(ComponentRegistry& registry, FrameHook phase, Hook hook) {
    // The count is fixed here, so components added by a hook are not visited in this walk. The
    // hooks passed in go through Invoke, which lets no exception out, so EndWalk is reached.
    const std::size_t count = registry.BeginWalk(phase);
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = registry.At(phase, i);
        if (c) hook(*c);
    }
    registry.EndWalk(phase);
}
} // namespace

void Lifecycle::RunFixedUpdate(ComponentRegistry& registry) {
    RunPhase(registry, FrameHook::FixedUpdate, [](Component& c) {
        // A component enabled after the last RunStarts is already listed but not started; it is
        // passed over until its Start has run.
        if (c._started && c._enableDelivered) Invoke([&] { c.FixedUpdate(); });
    });
}
void Lifecycle::RunUpdate(ComponentRegistry& registry) {
    RunPhase(registry, FrameHook::Update, [](Component& c) {
        if (c._started && c._enableDelivered) Invoke([&] { c.Update(); });
    });
}
void Lifecycle::RunLateUpdate(ComponentRegistry& registry) {
    RunPhase(registry, FrameHook::LateUpdate, [](Component& c) {
        if (c._started && c._enableDelivered) Invoke([&] { c.LateUpdate(); });
    });
}

namespace {
// Takes a scene's components before calling f on them. An earlier call may destroy a later
// component, which the list still holds, so f has to check IsAlive itself.
template <class F>
void ForEachComponent(const std::vector<std::shared_ptr<Scene>>& scenes, F&& f) {
    Scratch<std::shared_ptr<Component>> components;
    for (const auto& scene : scenes) {
        components->clear();
        for (const auto& root : scene->GetRootGameObjects()) Lifecycle::CollectComponents(*root, *components);
        for (const auto& c : *components) f(*c);
    }
}
} // namespace

void Lifecycle::SendApplicationPause(const std::vector<std::shared_ptr<Scene>>& scenes, bool paused) {
    ForEachComponent(scenes, [paused](Component& c) {
        if (c.IsAlive() && c._awoken && c._takesHooks) Invoke([&] { c.OnApplicationPause(paused); });
    });
}

void Lifecycle::SendApplicationQuit(const std::vector<std::shared_ptr<Scene>>& scenes) {
    ForEachComponent(scenes, [](Component& c) {
        if (c.IsAlive() && c._awoken && c._takesHooks) Invoke([&] { c.OnApplicationQuit(); });
    });
}

} // namespace engine::detail
