#pragma once
// A named node of a scene: an active flag, a Transform (always its first component), more
// components, and children through the Transform. Objects are owned by their scene (roots) or
// their parent; everyone else holds a Handle.
//
// Component lookups cast with dynamic_pointer_cast, so T may be a component class or an interface
// that a component implements. Destroyed components are never returned. The "InChildren" forms
// search depth first, the object itself first; without includeInactive they skip objects that are
// not active in their hierarchy (with everything below them).
#include "engine/base/SharedObjects.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class Scene;
class Transform;

class GameObject final : public Object {
    struct PrivateTag {};

public:
    GameObject(PrivateTag, std::string name);
    // Marks its components released: from then on their GetGameObject and GetTransform throw.
    ~GameObject() override;

    // A new, active, empty object at the root of `scene` (the active scene when null).
    // Throws InvalidOperationException when there is no such scene or it has been unloaded.
    static std::shared_ptr<GameObject> Create(std::string name = "New Game Object",
                                              const std::shared_ptr<Scene>& scene = nullptr);
    // A new object under `parent`, with identity local values.
    static std::shared_ptr<GameObject> Create(std::string name, const std::shared_ptr<Transform>& parent);

    std::string Name() const override { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::shared_ptr<Transform>& GetTransform() const { return _transform; }
    std::shared_ptr<Scene> GetScene() const { return _scene.lock(); }

    bool ActiveSelf() const noexcept { return _activeSelf; }
    // Active itself and every ancestor active.
    bool ActiveInHierarchy() const;
    // Runs the hooks of the whole hierarchy below as its activity changes.
    void SetActive(bool active);

    // Creates a component from `args`, attaches it and, on an object active in a loaded scene,
    // runs its Awake and OnEnable before returning.
    template <class T, class... Args>
    std::shared_ptr<T> AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
        static_assert(!std::is_same_v<T, Transform>, "every GameObject already has its Transform");
        ThrowIfDead("AddComponent");
        auto component = MakeSharedRecycled<T>(std::forward<Args>(args)...); // see Create
        AttachComponent(component);
        return component;
    }
    // Attaches a component made elsewhere (a template loader's factory). Throws if it already
    // belongs to an object or is a Transform.
    void AddComponent(const std::shared_ptr<Component>& component);

    template <class T>
    std::shared_ptr<T> GetComponent() const {
        for (const auto& c : _components)
            if (c->IsAlive())
                if (auto t = std::dynamic_pointer_cast<T>(c)) return t;
        return nullptr;
    }
    template <class T>
    bool TryGetComponent(std::shared_ptr<T>& out) const {
        out = GetComponent<T>();
        return static_cast<bool>(out);
    }
    template <class T>
    std::vector<std::shared_ptr<T>> GetComponents() const {
        std::vector<std::shared_ptr<T>> found;
        AppendComponents(found);
        return found;
    }
    template <class T>
    std::shared_ptr<T> GetComponentInChildren(bool includeInactive = false) const {
        std::shared_ptr<T> found;
        VisitDepthFirst(includeInactive, [&](const GameObject& go) { return static_cast<bool>(found = go.GetComponent<T>()); });
        return found;
    }
    template <class T>
    std::vector<std::shared_ptr<T>> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<std::shared_ptr<T>> found;
        VisitDepthFirst(includeInactive, [&](const GameObject& go) {
            go.AppendComponents(found);
            return false;
        });
        return found;
    }
    // The same components as GetComponentsInChildren, in the same order, handed to `visit` (which
    // takes a T&) without collecting them: no allocation.
    template <class T, class F>
    void ForEachComponentInChildren(bool includeInactive, F&& visit) const {
        VisitDepthFirst(includeInactive, [&](const GameObject& go) {
            for (const auto& c : go._components)
                if (c->IsAlive())
                    if (auto* t = dynamic_cast<T*>(c.get())) visit(*t);
            return false;
        });
    }
    // This object, then its ancestors upward.
    template <class T>
    std::shared_ptr<T> GetComponentInParent(bool includeInactive = false) const {
        for (const GameObject* go = this; go; go = go->ParentObject()) {
            if (!go->IsAlive() || (!includeInactive && !go->ActiveInHierarchy())) continue;
            if (auto found = go->GetComponent<T>()) return found;
        }
        return nullptr;
    }

    // Every attached component, the Transform first (destroyed ones included until freed).
    const std::vector<std::shared_ptr<Component>>& Components() const { return _components; }

private:
    friend class detail::Lifecycle;
    friend class detail::ChildList;
    friend class Transform;
    friend class Scene;
    friend class SceneManager;

    void AttachComponent(const std::shared_ptr<Component>& component);
    const GameObject* ParentObject() const;
    const std::vector<std::shared_ptr<GameObject>>& ChildObjects() const;
    template <class T>
    void AppendComponents(std::vector<std::shared_ptr<T>>& out) const {
        for (const auto& c : _components)
            if (c->IsAlive())
                if (auto t = std::dynamic_pointer_cast<T>(c)) out.push_back(std::move(t));
    }
    // Calls `visit` on this object and its descendants, depth first, until it returns true.
    template <class F>
    bool VisitDepthFirst(bool includeInactive, F&& visit) const {
        if (!IsAlive() || (!includeInactive && !ActiveInHierarchy())) return false;
        return VisitBelow(includeInactive, visit);
    }
    template <class F>
    bool VisitBelow(bool includeInactive, F& visit) const {
        if (visit(*this)) return true;
        for (const auto& child : ChildObjects()) {
            if (!child->IsAlive() || (!includeInactive && !child->_activeSelf)) continue;
            if (child->VisitBelow(includeInactive, visit)) return true;
        }
        return false;
    }
    void SetSceneRecursive(const std::shared_ptr<Scene>& scene);

    std::string _name;
    bool _activeSelf = true;
    std::shared_ptr<Transform> _transform;
    std::vector<std::shared_ptr<Component>> _components;
    std::weak_ptr<Scene> _scene;
    // Index in the parent's children or the scene's roots (see ChildList).
    std::size_t _siblingIndex = static_cast<std::size_t>(-1);
};

template <class T>
auto Component::GetComponent() const {
    auto go = GetGameObject();
    return go ? go->GetComponent<T>() : nullptr;
}
template <class T>
auto Component::GetComponents() const {
    auto go = GetGameObject();
    return go ? go->GetComponents<T>() : std::vector<std::shared_ptr<T>>{};
}
template <class T>
auto Component::GetComponentInChildren(bool includeInactive) const {
    auto go = GetGameObject();
    return go ? go->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <class T>
auto Component::GetComponentsInChildren(bool includeInactive) const {
    auto go = GetGameObject();
    return go ? go->GetComponentsInChildren<T>(includeInactive) : std::vector<std::shared_ptr<T>>{};
}
template <class T>
auto Component::GetComponentInParent(bool includeInactive) const {
    auto go = GetGameObject();
    return go ? go->GetComponentInParent<T>(includeInactive) : nullptr;
}

} // namespace engine

// Last, so that including GameObject.h gives Component.h and Transform.h too.
#include "engine/core/Transform.h"
