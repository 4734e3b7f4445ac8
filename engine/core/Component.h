#pragma once
// A behaviour attached to a GameObject, owned by it. The engine calls the hooks below; each hook's
// exception is caught and logged as an engine exception, and the object carries on.
//
// Life cycle (as the common engines do it):
// - Awake once, when the object is first active in its hierarchy in a loaded scene (at once when
//   added to such an object), whether or not the component is enabled.
// - OnEnable after Awake, and again each time the component becomes enabled and active; OnDisable
//   each time it stops being so (disabled, deactivated, destroyed).
// - Start once, before the component's first Update, in the frame's start phase.
// - Update, LateUpdate, FixedUpdate while enabled and active, once started.
// - OnDestroy once, when destroyed, only if Awake ran.
#include "engine/core/Object.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class Transform;
class Scene;
namespace detail {
class ComponentRegistry;
}

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    // The owning object (null before the component is attached). Once the component has been freed
    // by the engine (at the end of the frame it was destroyed in, or with its object), both throw
    // MissingReferenceException.
    std::shared_ptr<GameObject> GetGameObject() const;
    // The same object without taking a reference, for reads every step; throws as GetGameObject.
    GameObject* GameObjectRaw() const;
    const std::shared_ptr<Transform>& GetTransform() const;
    std::string Name() const override;

    // The enabled flag of the component itself (a Transform is always enabled).
    bool Enabled() const noexcept { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled, alive and on an object that is active in its hierarchy (OnEnable has been delivered).
    bool IsActiveAndEnabled() const noexcept { return _enableDelivered; }

    // Lookups on the owning object, as GameObject offers them: std::shared_ptr<T>, or a vector of
    // them for the plural ones. Defined in engine/core/GameObject.h, which a caller includes (the
    // deduced return type makes a call without it fail to compile).
    template <class T>
    auto GetComponent() const;
    template <class T>
    auto GetComponents() const;
    template <class T>
    auto GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    auto GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    auto GetComponentInParent(bool includeInactive = false) const;

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class detail::Lifecycle;
    friend class detail::ComponentRegistry;
    friend class GameObject;
    friend class Transform;
    friend class SceneManager;

    [[noreturn]] void ThrowReleased(const char* what) const;

    std::weak_ptr<GameObject> _gameObject;
    // The same object, valid while it lives: it owns this component and marks it released as it goes.
    GameObject* _owner = nullptr;
    // Where the frame-hook lists hold this component, and its slot in each.
    detail::ComponentRegistry* _registry = nullptr;
    std::uint32_t _slots[3] = {};
    std::uint8_t _slotStates[3] = {};
    // A bit per frame hook (FixedUpdate, Update, LateUpdate) that the class overrides, found when attached.
    std::uint8_t _frameHooks = 0;
    bool _released = false;
    bool _enabled = true;
    bool _awoken = false;
    bool _enableDelivered = false;
    bool _started = false;
    bool _startQueued = false;
    // A Transform takes no hooks and is never registered for updates.
    bool _takesHooks = true;
};

} // namespace engine
