#pragma once
// Virtual cameras: placements that the one real Camera takes. Every live virtual camera (enabled,
// on an active object) has an integer priority; the CameraBrain beside a Camera shows the live one
// of the highest priority and blends to a newly shown one (CameraBrain.h).
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/content/Access.h"
#include "engine/content/Fields.h"
#include "engine/content/Ref.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/math/MathCodecs.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class Transform;

class VirtualCamera final : public Component {
public:
    int Priority() const noexcept { return _priority; }
    void SetPriority(int priority) noexcept { _priority = priority; }
    // The object it follows (none: it stays where its own object is).
    std::shared_ptr<Transform> Follow() const { return _follow.Get(); }
    void SetFollow(const std::shared_ptr<Transform>& target) { _follow.Set(target); }
    // Where it stands from its follow target, in world axes.
    Vector3 FollowOffset() const noexcept { return _followOffset; }
    void SetFollowOffset(Vector3 offset) noexcept { _followOffset = offset; }

    // The placement it asks of the camera: the follow target's position plus the offset (its own
    // position without a target), with its own rotation.
    Vector3 DesiredPosition() const;
    Quaternion DesiredRotation() const;

    // A live virtual camera. The brains walk the list each frame through the raw pointer, after an
    // expiry test of the handle (no reference count changes per element); the handle also catches a
    // camera freed without going through OnDisable (a whole player torn down).
    struct LiveEntry {
        VirtualCamera* Camera;
        std::weak_ptr<VirtualCamera> Handle;
    };
    // In the order they went live.
    static const std::vector<LiveEntry>& Live() noexcept { return LiveList(); }
    // The count of goings-live so far; higher means later.
    std::uint64_t LiveSince() const noexcept { return _liveSince; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend struct content::Access;
    static void Describe(content::Fields<VirtualCamera>& f) {
        f.Base<Component>();
        f.Field("Priority", &VirtualCamera::_priority);
        f.Field("Follow", &VirtualCamera::_follow);
        f.Field("FollowOffset", &VirtualCamera::_followOffset);
    }
    static std::vector<LiveEntry>& LiveList() noexcept;

    int _priority = 10;
    content::Ref<Transform> _follow;
    Vector3 _followOffset;
    std::uint64_t _liveSince = 0;
};

} // namespace engine
