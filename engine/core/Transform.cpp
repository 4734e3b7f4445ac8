/*
 * Computes world placement from local values through the chain of parents, and edits the hierarchy
 * that chain runs through. World setters convert back to local values, which are what is stored;
 * world position and rotation are mere caches checked by stamps. SetParent keeps four things in
 * step: the sibling list that owns the object, the weak and raw parent pointers, the scene, and
 * the placement. The sibling methods work on whichever list SiblingList finds, a parent's children
 * or the scene's roots.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/detail/Lifecycle.h"

#include <algorithm>
#include <string>

namespace engine {
namespace {

// Componentwise a / b, with 0 where b is 0 (a zero scale has no inverse).
Vector3 DivideOrZero(Vector3 a, Vector3 b) {
    return {b.X != 0.f ? a.X / b.X : 0.f, b.Y != 0.f ? a.Y / b.Y : 0.f, b.Z != 0.f ? a.Z / b.Z : 0.f};
}

} // namespace

Transform::Transform() { _takesHooks = false; }

Transform::~Transform() {
    // Children that outlive this transform (held elsewhere) are roots from now on.
    for (const auto& child : _children.Items())
        if (child && child->_transform && child->_transform->_parentRaw == this) {
            // Cleared before this memory goes, because Holds and the world getters follow the raw
            // pointer without checking it.
            child->_transform->_parentRaw = nullptr;
            child->_transform->Changed();
        }
}

// The one place that sets both parent pointers together; the new stamp also invalidates the cached
// world values of the descendants, whose chains pass through here.
void Transform::SetParentPointers(const std::shared_ptr<Transform>& parent) {
    _parent = parent;
    _parentRaw = parent.get();
    Changed();
}

Vector3 Transform::Position() const {
    // Example: a position cached at stamp 7 holds until the parent moves and takes stamp 8; since
    // 8 >= 7 the next read recomputes and stores stamp 9.
    if (!Holds(_positionAt)) {
        _position = _parentRaw ? _parentRaw->TransformPoint(_localPosition) : _localPosition;
        _positionAt = NextStamp();
    }
    return _position;
}

void Transform::SetPosition(Vector3 position) {
    // On an axis where a scale in the chain is 0 the inverse gives 0, so the requested world
    // position cannot be reached there.
    _localPosition = _parentRaw ? _parentRaw->InverseTransformPoint(position) : position;
    Changed();
}

Quaternion Transform::Rotation() const {
    if (!Holds(_rotationAt)) {
        _rotation = _parentRaw ? _parentRaw->Rotation() * _localRotation : _localRotation;
        _rotationAt = NextStamp();
    }
    return _rotation;
}

void Transform::SetRotation(Quaternion rotation) {
    // World rotation is parent * local, so the parent's inverse goes on the left. Normalizing
    // keeps rounding errors from building up over repeated turns.
    _localRotation = (_parentRaw ? Quaternion::Inverse(_parentRaw->Rotation()) * rotation : rotation).Normalized();
    Changed();
}

Vector3 Transform::LossyScale() const {
    return _parentRaw ? Vector3::Scale(_parentRaw->LossyScale(), _localScale) : _localScale;
}

void Transform::SetPositionAndRotation(Vector3 position, Quaternion rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    // Scale, then rotate, then move. With scale 2, no rotation and local position (5, 0, 0), the
    // point (1, 0, 0) becomes (7, 0, 0) in the parent's space.
    Vector3 inParent = _localPosition + _localRotation * Vector3::Scale(_localScale, local);
    return _parentRaw ? _parentRaw->TransformPoint(inParent) : inParent;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    // The recursion undoes the outermost ancestor first, then each level undoes its own move,
    // rotation and scale in that order.
    Vector3 inParent = _parentRaw ? _parentRaw->InverseTransformPoint(world) : world;
    return DivideOrZero(Quaternion::Inverse(_localRotation) * (inParent - _localPosition), _localScale);
}

Vector3 Transform::TransformVector(Vector3 local) const {
    Vector3 inParent = _localRotation * Vector3::Scale(_localScale, local);
    return _parentRaw ? _parentRaw->TransformVector(inParent) : inParent;
}

Vector3 Transform::InverseTransformVector(Vector3 world) const {
    Vector3 inParent = _parentRaw ? _parentRaw->InverseTransformVector(world) : world;
    return DivideOrZero(Quaternion::Inverse(_localRotation) * inParent, _localScale);
}

void Transform::Translate(Vector3 delta, Space relativeTo) {
    // In Self space the delta is turned by the world rotation but not scaled, so its length stays
    // in world units.
    SetPosition(Position() + (relativeTo == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(Vector3 eulerDegrees, Space relativeTo) {
    Quaternion turn = Quaternion::Euler(eulerDegrees);
    if (relativeTo == Space::Self) {
        // Multiplying on the right turns about the object's own axes; the world case multiplies on
        // the left of the world rotation.
        _localRotation = (_localRotation * turn).Normalized();
        Changed();
    } else
        SetRotation(turn * Rotation());
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float degrees) {
    Quaternion turn = Quaternion::AngleAxis(degrees, axis);
    // Example: half a turn about the Y axis through (1, 0, 0) takes a position of (3, 0, 0) to
    // (-1, 0, 0).
    SetPosition(point + turn * (Position() - point));
    SetRotation(turn * Rotation());
}

void Transform::LookAt(Vector3 worldTarget, Vector3 worldUp) {
    Vector3 direction = worldTarget - Position();
    // A target at this very position gives no direction, so the rotation is left as it was.
    if (direction.SqrMagnitude() > 0.f) SetRotation(Quaternion::LookRotation(direction, worldUp));
}

// Null when the transform has no owner, or is a root whose object is in no scene; callers have to
// handle that.
detail::ChildList* Transform::SiblingList() const {
    if (auto parent = Parent()) return &parent->_children;
    if (!_owner) return nullptr;
    auto scene = _owner->GetScene();
    return scene ? &scene->_roots : nullptr;
}

void Transform::SetParent(const std::shared_ptr<Transform>& parent, bool worldPositionStays) {
    ThrowIfDead("SetParent");
    if (!_owner) return;
    auto go = std::static_pointer_cast<GameObject>(_owner->shared_from_this());
    if (parent && !parent->IsAlive())
        throw MissingReferenceException("SetParent: the new parent of '" + go->Name() + "' has been destroyed.");
    // Setting the same parent again changes nothing, not even the place among the siblings.
    if (Parent() == parent) return;
    // IsChildOf also matches the transform itself. A cycle would keep the walks up the parents
    // from ever ending. All these checks come before the first change, so a refused call leaves
    // the hierarchy intact.
    if (parent && parent->IsChildOf(*this))
        throw InvalidOperationException("Cannot make '" + go->Name() + "' a child of itself or of one of its descendants.");

    // Read while the old parent is still linked; after the relink the same calls would answer for
    // the new one.
    Vector3 worldPosition = Position();
    Quaternion worldRotation = Rotation();
    Vector3 worldScale = LossyScale();

    // SiblingList goes by the current parent, so the object has to leave its old list before the
    // pointers change.
    if (auto* list = SiblingList()) list->Remove(*go);
    std::shared_ptr<Scene> scene;
    if (parent) {
        parent->_children.Add(go);
        SetParentPointers(parent);
        scene = parent->_owner->GetScene();
    } else {
        SetParentPointers(nullptr);
        scene = go->GetScene();
        if (scene) scene->_roots.Add(go);
    }
    // A parent in another scene, or in none, takes the whole subtree along.
    if (scene != go->GetScene()) go->SetSceneRecursive(scene);

    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        Vector3 parentScale = parent ? parent->LossyScale() : Vector3::One();
        // Example: world scale 6 under a parent of scale 2 gives local scale 3. An axis where the
        // parent's scale is 0 keeps its local value instead of dividing by zero.
        _localScale = {parentScale.X != 0.f ? worldScale.X / parentScale.X : _localScale.X,
                       parentScale.Y != 0.f ? worldScale.Y / parentScale.Y : _localScale.Y,
                       parentScale.Z != 0.f ? worldScale.Z / parentScale.Z : _localScale.Z};
        Changed();
    }
    // Comes last, when links, scene and placement are all settled.
    detail::Lifecycle::RefreshHierarchy(*go);
}

std::shared_ptr<Transform> Transform::Root() const {
    auto node = std::static_pointer_cast<Transform>(std::const_pointer_cast<Object>(shared_from_this()));
    while (auto parent = node->Parent()) node = parent;
    return node;
}

std::shared_ptr<Transform> Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount())
        throw ArgumentOutOfRangeException("index", std::to_string(index), "Transform child out of bounds.");
    // Items() squeezes out holes first, so its size matches the ChildCount() checked above.
    return _children.Items()[static_cast<std::size_t>(index)]->GetTransform();
}

int Transform::GetSiblingIndex() const {
    auto* list = SiblingList();
    if (!_owner || !list) return 0;
    std::size_t at = list->IndexOf(*_owner);
    // An object that is not found in the list also reports 0, the same as a first sibling.
    return at == detail::ChildList::NoIndex ? 0 : static_cast<int>(at);
}

void Transform::SetSiblingIndex(int index) {
    auto* list = SiblingList();
    if (!_owner || !list) return;
    auto go = list->Remove(*_owner);
    if (!go) return;
    // The limit is taken after the removal: with four siblings, index 9 is clamped to 3, the last
    // place.
    list->Insert(static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(list->Count()))), std::move(go));
}

void Transform::SetAsLastSibling() {
    auto* list = SiblingList();
    if (list) SetSiblingIndex(static_cast<int>(list->Count()) - 1);
}

std::shared_ptr<Transform> Transform::Find(std::string_view path) const {
    auto node = std::static_pointer_cast<Transform>(std::const_pointer_cast<Object>(shared_from_this()));
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        // Empty steps are skipped, so "/Body//Hand" finds the same child as "Body/Hand".
        if (name.empty()) continue;
        std::shared_ptr<Transform> next;
        for (const auto& child : node->_children.Items())
            if (child->IsAlive() && child->Name() == name) {
                next = child->GetTransform();
                break;
            }
        if (!next) return nullptr;
        node = next;
    }
    return node;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (auto node = std::static_pointer_cast<const Transform>(shared_from_this()); node; node = node->Parent())
        if (node.get() == &ancestor) return true;
    return false;
}

} // namespace engine
