#pragma once
// Beside a Camera, the brain of the virtual cameras: it shows the live virtual camera of the highest
// priority (on a tie the one that went live last) and blends to a newly shown one. Headless this is
// recorded state (the camera shown, the blend, the pose it gives the Camera's object); the window
// back end draws through the Camera.
#include <memory>

#include "engine/render/VirtualCamera.h"

namespace engine {

// Beside a Camera: each LateUpdate places its object where the shown virtual camera asks, blending
// from where the camera stood when the shown camera changed (a smooth ease over BlendTime seconds
// of scaled time; 0 cuts). With no live virtual camera the camera stays where it is.
class CameraBrain final : public Component {
public:
    float BlendTime() const noexcept { return _blendTime; }
    void SetBlendTime(float seconds) noexcept { _blendTime = seconds; }

    // The virtual camera shown, as of the last LateUpdate (none before one or with none live).
    std::shared_ptr<VirtualCamera> ActiveVirtualCamera() const { return _active.lock(); }
    bool IsBlending() const noexcept { return _blending; }
    // 0 at the change, 1 when the blend is done (1 without a blend).
    float BlendProgress() const noexcept;

    // The live virtual camera of the highest priority (the latest to go live on a tie), or none.
    static std::shared_ptr<VirtualCamera> HighestLive();

protected:
    void LateUpdate() override;

private:
    friend struct content::Access;
    static void Describe(content::Fields<CameraBrain>& f) {
        f.Base<Component>();
        f.Field("BlendTime", &CameraBrain::_blendTime);
    }
    void Validate(const content::ReadContext& ctx) const;
    // HighestLive's entry in the live list, taking no reference: for the read of every frame.
    static const VirtualCamera::LiveEntry* HighestLiveEntry();

    float _blendTime = 2.f;
    std::weak_ptr<VirtualCamera> _active;
    const VirtualCamera* _activeRaw = nullptr; // the object of _active while it lives
    bool _hasShown = false;
    bool _blending = false;
    float _blendElapsed = 0.f;
    Vector3 _blendFromPosition;
    Quaternion _blendFromRotation;
};

} // namespace engine
