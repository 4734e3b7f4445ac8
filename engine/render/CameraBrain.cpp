/*
 * Chooses one live virtual camera per LateUpdate and writes its pose, blended if needed, to the
 * transform of the brain's own object. HighestLiveEntry scans the shared live list, and LateUpdate
 * compares its answer with the camera shown last to start, advance or end a blend. BlendProgress
 * only reads the state that LateUpdate left behind.
 */
#include "engine/render/CameraBrain.h"

#include "engine/content/Durations.h"
#include "engine/core/ComponentRegistration.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/time/Time.h"

namespace engine {

void CameraBrain::Validate(const content::ReadContext& ctx) const { content::CheckDuration(ctx, "BlendTime", _blendTime); }

std::shared_ptr<VirtualCamera> CameraBrain::HighestLive() {
    const VirtualCamera::LiveEntry* best = HighestLiveEntry();
    return best ? best->Handle.lock() : nullptr;
}

const VirtualCamera::LiveEntry* CameraBrain::HighestLiveEntry() {
    const VirtualCamera::LiveEntry* best = nullptr;
    for (const auto& entry : VirtualCamera::Live()) {
        // The handle is tested first, because entry.Camera may be followed only while its object
        // still exists.
        if (entry.Handle.expired() || !entry.Camera->IsActiveAndEnabled()) continue;
        const VirtualCamera& camera = *entry.Camera;
        // With priorities 10 and 10 and LiveSince 3 and 7, the entry with 7 wins. If both values
        // are equal, the earlier entry in the list stays.
        if (!best || camera.Priority() > best->Camera->Priority() ||
            (camera.Priority() == best->Camera->Priority() && camera.LiveSince() > best->Camera->LiveSince()))
            best = &entry;
    }
    return best;
}

float CameraBrain::BlendProgress() const noexcept {
    if (!_blending || _blendTime <= 0.f) return 1.f;
    return Mathf::Clamp01(_blendElapsed / _blendTime);
}

void CameraBrain::LateUpdate() {
    const VirtualCamera::LiveEntry* entry = HighestLiveEntry();
    const auto& transform = GetTransform();
    if (!entry) {
        // _hasShown is kept, so the next camera to go live is blended to, not cut to.
        _active.reset();
        _activeRaw = nullptr;
        return;
    }
    // Live (its entry is not expired) for the rest of this call: nothing here destroys it.
    VirtualCamera* shown = entry->Camera;
    // The expired test catches a new camera created at the address of a destroyed one, where the
    // pointers alone would match.
    if (shown != _activeRaw || _active.expired()) {
        // The first camera is cut to; later changes blend from where the camera stands now, which
        // also covers a change in the middle of a blend.
        _blending = _hasShown && _blendTime > 0.f;
        _blendElapsed = 0.f;
        _blendFromPosition = transform->Position();
        _blendFromRotation = transform->Rotation();
        _active = entry->Handle;
        _activeRaw = shown;
        _hasShown = true;
    } else if (_blending) {
        _blendElapsed += Time::DeltaTime();
        // Ending the blend before the pose is worked out makes the last step land exactly on the
        // target. It also keeps the division below away from a blend time set to 0 during a blend.
        if (_blendElapsed >= _blendTime) _blending = false;
    }
    // The target is read afresh each time, so a blend follows a virtual camera that is itself
    // moving.
    Vector3 position = shown->DesiredPosition();
    Quaternion rotation = shown->DesiredRotation();
    if (_blending) {
        const float t = Mathf::Clamp01(_blendElapsed / _blendTime);
        // Starts and ends with zero speed: t 0.25 gives about 0.156, and t 0.5 gives 0.5.
        const float eased = t * t * (3.f - 2.f * t);
        position = Vector3::Lerp(_blendFromPosition, position, eased);
        rotation = Quaternion::Slerp(_blendFromRotation, rotation, eased);
    }
    transform->SetPositionAndRotation(position, rotation);
}

} // namespace engine

TW_REGISTER_COMPONENT(engine::CameraBrain);
