#include "engine/render/VirtualCamera.h"

#include <algorithm>

#include "engine/content/Serialization.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
std::uint64_t NextLiveStamp() noexcept {
    static std::uint64_t stamp = 0;
    return ++stamp;
}
} // namespace

std::vector<std::weak_ptr<VirtualCamera>>& VirtualCamera::LiveList() noexcept {
    static std::vector<std::weak_ptr<VirtualCamera>> live;
    return live;
}

void VirtualCamera::OnEnable() {
    _liveSince = NextLiveStamp();
    LiveList().push_back(WeakAs<VirtualCamera>());
}

void VirtualCamera::OnDisable() {
    auto& live = LiveList();
    // Also drops the entries of cameras freed without going through here (a whole player torn down).
    std::erase_if(live, [this](const std::weak_ptr<VirtualCamera>& weak) {
        auto camera = weak.lock();
        return !camera || camera.get() == this;
    });
}

Vector3 VirtualCamera::DesiredPosition() const {
    if (auto target = _follow.Get(); target && target->IsAlive()) return target->Position() + _followOffset;
    return GetTransform()->Position();
}

Quaternion VirtualCamera::DesiredRotation() const { return GetTransform()->Rotation(); }

} // namespace engine

TW_REGISTER_COMPONENT(engine::VirtualCamera);
