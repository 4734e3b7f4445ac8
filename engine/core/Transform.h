#pragma once
// Position, rotation and scale of a GameObject relative to its parent, and the hierarchy itself:
// the parent (weak) and the children in sibling order (owned).
//
// World values are computed through the chain of parents and kept: the world position and rotation
// are stored with the stamp of the moment they were computed, and hold while no transform of the
// chain (this one included) has changed since; every change of local values or of the parent takes
// a new stamp from one counter. A read checks the chain's stamps, a walk of raw parent pointers,
// instead of recomputing through it. (Dirty flags pushed down to the children on each change were
// the alternative: moving an object with thousands of children, a level container, would touch all
// of them.) The values are computed exactly as without the cache, so they are the same to the bit.
// The raw parent pointer mirrors the weak parent: a parent that goes clears it in its children.
#include "engine/core/Component.h"
#include "engine/core/detail/ChildList.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

enum class Space { World, Self };

class Transform final : public Component {
public:
    Transform();
    ~Transform() override;

    // Local values, relative to the parent.
    Vector3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(Vector3 position) {
        _localPosition = position;
        Changed();
    }
    Quaternion LocalRotation() const { return _localRotation; }
    void SetLocalRotation(Quaternion rotation) {
        _localRotation = rotation.Normalized();
        Changed();
    }
    Vector3 LocalEulerAngles() const { return _localRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) {
        _localRotation = Quaternion::Euler(degrees);
        Changed();
    }
    Vector3 LocalScale() const { return _localScale; }
    void SetLocalScale(Vector3 scale) {
        _localScale = scale;
        Changed();
    }

    // World values.
    Vector3 Position() const;
    void SetPosition(Vector3 position);
    Quaternion Rotation() const;
    void SetRotation(Quaternion rotation);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    // The world scale, ignoring skew from rotated, non-uniformly scaled parents.
    Vector3 LossyScale() const;
    void SetPositionAndRotation(Vector3 position, Quaternion rotation);

    Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
    Vector3 Right() const { return Rotation() * Vector3::Right(); }
    Vector3 Up() const { return Rotation() * Vector3::Up(); }

    // Points carry position, rotation and scale; directions only rotation; vectors rotation and scale.
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return Rotation() * local; }
    Vector3 InverseTransformDirection(Vector3 world) const { return Quaternion::Inverse(Rotation()) * world; }
    Vector3 TransformVector(Vector3 local) const;
    Vector3 InverseTransformVector(Vector3 world) const;

    void Translate(Vector3 delta, Space relativeTo = Space::Self);
    void Rotate(Vector3 eulerDegrees, Space relativeTo = Space::Self);
    // Turns about an axis through a world point, moving the position with the rotation.
    void RotateAround(Vector3 point, Vector3 axis, float degrees);
    void LookAt(Vector3 worldTarget, Vector3 worldUp = Vector3::Up());

    // Hierarchy.
    std::shared_ptr<Transform> Parent() const { return _parent.lock(); }
    // Moves under `parent` (null: to the root of the object's scene), as the last child. With
    // `worldPositionStays` the world placement is kept, else the local values. Parenting under
    // itself or a descendant, or using a destroyed object, throws.
    void SetParent(const std::shared_ptr<Transform>& parent, bool worldPositionStays = true);
    std::shared_ptr<Transform> Root() const;
    int ChildCount() const { return static_cast<int>(_children.Count()); }
    // Room for `count` children, so that adding up to that many allocates nothing.
    void ReserveChildren(std::size_t count) { _children.Reserve(count); }
    // Throws ArgumentOutOfRangeException outside 0..ChildCount()-1.
    std::shared_ptr<Transform> GetChild(int index) const;
    // Index among the parent's children (or the scene's root objects).
    int GetSiblingIndex() const;
    // Clamped to the valid range.
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // A descendant by a "/"-separated path of child names ("Body/Hand"), the first child of that
    // name at each step; null when there is none; an empty path gives this transform.
    std::shared_ptr<Transform> Find(std::string_view path) const;
    // Below `ancestor` at any depth, or `ancestor` itself.
    bool IsChildOf(const Transform& ancestor) const;

private:
    friend class GameObject;
    friend class detail::Lifecycle;

    // The list this transform's object sits in: the parent's children or its scene's roots.
    detail::ChildList* SiblingList() const;

    static std::uint64_t NextStamp() noexcept { return s_stamps.fetch_add(1, std::memory_order_relaxed) + 1; }
    // Local values or the parent changed: what was computed from them no longer holds.
    void Changed() noexcept { _changedAt = NextStamp(); }
    // Whether values computed at `stamp` still hold: nothing on the chain changed since.
    bool Holds(std::uint64_t stamp) const noexcept {
        for (const Transform* node = this; node; node = node->_parentRaw)
            if (node->_changedAt >= stamp) return false;
        return true;
    }
    void SetParentPointers(const std::shared_ptr<Transform>& parent);

    // Relaxed: the stamps only need to be distinct and rising; transforms are read and written on
    // one thread at a time.
    static inline std::atomic<std::uint64_t> s_stamps{0};
    std::uint64_t _changedAt = 0;
    mutable std::uint64_t _positionAt = 0; // 0: never computed (every stamp handed out is above it)
    mutable std::uint64_t _rotationAt = 0;
    mutable Vector3 _position;
    mutable Quaternion _rotation;
    Transform* _parentRaw = nullptr; // the object of _parent while it lives

    Vector3 _localPosition;
    Quaternion _localRotation;
    Vector3 _localScale = Vector3::One();
    std::weak_ptr<Transform> _parent;
    detail::ChildList _children;
};

} // namespace engine
