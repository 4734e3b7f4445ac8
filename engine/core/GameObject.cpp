/*
 * Builds game objects, wires them to their Transform, scene and parent, and attaches further
 * components. An object owns its components through shared pointers, while they point back through
 * a weak pointer and a raw one that is valid only while the object lives. Changes of the active
 * flag and newly attached components are handed to Lifecycle once the object's own state is up to
 * date.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/detail/Lifecycle.h"

namespace engine {

GameObject::GameObject(PrivateTag, std::string name) : _name(std::move(name)) {}

GameObject::~GameObject() {
    // Someone else may still hold a component; the flag makes its accessors throw instead of
    // following _owner into freed memory.
    for (auto& c : _components) c->_released = true;
}

std::shared_ptr<GameObject> GameObject::Create(std::string name, const std::shared_ptr<Scene>& scene) {
    std::shared_ptr<Scene> target = scene;
    // A null scene means the main manager's active one; with no manager, or no active scene, the
    // next check throws.
    if (!target)
        if (auto* manager = SceneManager::Main()) target = manager->ActiveScene();
    if (!target) throw InvalidOperationException("There is no active scene to create '" + name + "' in.");
    if (target->IsUnloaded())
        throw InvalidOperationException("Cannot create '" + name + "' in the unloaded scene '" + target->Name() + "'.");
    // Objects, their Transforms and components take recycled blocks: a hierarchy destroyed at once
    // then returns thousands of blocks to free lists rather than to the heap, which merges each
    // freed block with its neighbours, and the next hierarchy is built from them.
    auto go = std::allocate_shared<GameObject>(RecyclingAllocator<GameObject>{}, PrivateTag{}, std::move(name));
    // The Transform is wired by hand rather than through AttachComponent, so it skips the hook
    // lookup and Refresh, and is the first component in the list.
    go->_transform = MakeRecycled<Transform>();
    go->_components.reserve(2); // the Transform and, most often, one more
    go->_transform->_gameObject = go;
    go->_transform->_owner = go.get();
    go->_components.push_back(go->_transform);
    go->_scene = target;
    // Each object starts as a root of its scene, even one that the overload below then puts under
    // a parent.
    target->_roots.Add(go);
    return go;
}

std::shared_ptr<GameObject> GameObject::Create(std::string name, const std::shared_ptr<Transform>& parent) {
    // The typed null selects the scene overload; a bare nullptr would fit both.
    if (!parent) return Create(std::move(name), std::shared_ptr<Scene>());
    auto parentObject = parent->GetGameObject();
    if (!parentObject || !parentObject->IsAlive())
        throw MissingReferenceException("Cannot create '" + name + "' under a destroyed parent.");
    auto go = Create(std::move(name), parentObject->GetScene());
    go->_transform->SetParent(parent, false);
    return go;
}

bool GameObject::ActiveInHierarchy() const {
    // Walks from the object itself up to its root, so the cost grows with depth: an active object
    // under an active parent under an inactive grandparent gives false at the third step.
    for (const GameObject* go = this; go; go = go->ParentObject())
        if (!go->_activeSelf) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    ThrowIfDead("SetActive");
    if (_activeSelf == active) return;
    // Stored before the refresh, so ActiveInHierarchy already gives the new answer to whatever
    // runs during it.
    _activeSelf = active;
    detail::Lifecycle::RefreshHierarchy(*this);
}

void GameObject::AddComponent(const std::shared_ptr<Component>& component) {
    ThrowIfDead("AddComponent");
    if (!component) throw ArgumentNullException("component");
    if (!component->_takesHooks) throw InvalidOperationException("Every GameObject already has its Transform.");
    // A link that has not expired means a living object already holds the component; taking it
    // again would list it under two objects while _owner names only one.
    if (!component->IsAlive() || !component->_gameObject.expired())
        throw InvalidOperationException("The component already belongs to a GameObject.");
    AttachComponent(component);
}

// Refresh comes last because it can run Awake and OnEnable at once, and those hooks may ask for
// the object, its Transform or its components.
void GameObject::AttachComponent(const std::shared_ptr<Component>& component) {
    component->_gameObject = std::static_pointer_cast<GameObject>(shared_from_this());
    component->_owner = this;
    component->_frameHooks = detail::Lifecycle::FrameHooksOf(*component);
    _components.push_back(component);
    detail::Lifecycle::Refresh(*component);
}

const GameObject* GameObject::ParentObject() const {
    // The parent owns this object, so it outlives the returned pointer's use.
    const Transform* parent = _transform->_parentRaw;
    return parent ? parent->_owner : nullptr;
}

const std::vector<std::shared_ptr<GameObject>>& GameObject::ChildObjects() const { return _transform->_children.Items(); }

// Updates only the scene pointer, here and in all descendants; the scenes' root lists are left
// untouched.
void GameObject::SetSceneRecursive(const std::shared_ptr<Scene>& scene) {
    _scene = scene;
    for (const auto& child : ChildObjects()) child->SetSceneRecursive(scene);
}

} // namespace engine
