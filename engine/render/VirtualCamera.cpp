/*
 * Keeps the list of live cameras that brains choose from, adding on enable and removing on
 * disable.
 */
#include "engine/render/VirtualCamera.h"

#include <algorithm>

#include "engine/core/ComponentRegistration.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
// Starts at 1, so a stamp of 0 means the camera has never gone live.
std::uint64_t NextLiveStamp() noexcept {
    static std::uint64_t stamp = 0;
    return ++stamp;
}
} // namespace

std::vector<VirtualCamera::LiveEntry>& VirtualCamera::LiveList() noexcept {
    static std::vector<LiveEntry> live;
    return live;
}

void VirtualCamera::OnEnable() {
    // Going live again takes a new stamp and a place at the end, so list order and stamps agree.
    _liveSince = NextLiveStamp();
    LiveList().push_back({this, WeakAs<VirtualCamera>()});
}

void VirtualCamera::OnDisable() {
    auto& live = LiveList();
    // Also drops the entries of cameras freed without going through here.
    std::erase_if(live, [this](const LiveEntry& entry) { return entry.Camera == this || entry.Handle.expired(); });
}

Vector3 VirtualCamera::DesiredPosition() const {
    // A destroyed target can still be referenced, hence the IsAlive test.
    if (auto target = _follow.Get(); target && target->IsAlive()) return target->Position() + _followOffset;
    return GetTransform()->Position();
}

Quaternion VirtualCamera::DesiredRotation() const { return GetTransform()->Rotation(); }

} // namespace engine

TW_REGISTER_COMPONENT(engine::VirtualCamera);
