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

#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class Transform;
class Scene;

class Component : public Object {
public:
    Component() = default;

    // The owning object; null only after it has been freed.
    std::shared_ptr<GameObject> GetGameObject() const { return _gameObject.lock(); }
    const std::shared_ptr<Transform>& GetTransform() const;
    std::string Name() const override;

    // The enabled flag of the component itself (a Transform is always enabled).
    bool Enabled() const noexcept { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled, alive and on an object that is active in its hierarchy (OnEnable has been delivered).
    bool IsActiveAndEnabled() const noexcept { return _enableDelivered; }

    // Lookups on the owning object, as GameObject offers them.
    template <class T>
    std::shared_ptr<T> GetComponent() const;
    template <class T>
    std::vector<std::shared_ptr<T>> GetComponents() const;
    template <class T>
    std::shared_ptr<T> GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<std::shared_ptr<T>> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    std::shared_ptr<T> GetComponentInParent(bool includeInactive = false) const;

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
    friend class GameObject;
    friend class Transform;

    std::weak_ptr<GameObject> _gameObject;
    bool _enabled = true;
    bool _awoken = false;
    bool _enableDelivered = false;
    bool _started = false;
    bool _startQueued = false;
    // A Transform takes no hooks and is never registered for updates.
    bool _takesHooks = true;
};

} // namespace engine

// The lookup templates are defined with GameObject.
#include "engine/core/GameObject.h"
