#pragma once
// One effect camera of the scene: the virtual camera, the priority it gets while its effect is on,
// and the effect it belongs to.
#include <memory>

#include "engine/content/Access.h"
#include "engine/content/Fields.h"
#include "engine/content/Ref.h"
#include "engine/render/VirtualCamera.h"
#include "game/runner/Gameplay/Camera/VirtualCameraType.h"

namespace Tumblewick::Gameplay::Camera {

class VirtualCameraData {
public:
    VirtualCameraData() = default;
    VirtualCameraData(const std::shared_ptr<engine::VirtualCamera>& camera, int priority, VirtualCameraType type)
        : _priority(priority), _type(type) {
        _virtualCamera.Set(camera);
    }

    // None once its scene is gone.
    std::shared_ptr<engine::VirtualCamera> VirtualCamera() const { return _virtualCamera.Get(); }
    int Priority() const noexcept { return _priority; }
    VirtualCameraType Type() const noexcept { return _type; }

private:
    friend struct engine::content::Access;
    static void Describe(engine::content::Fields<VirtualCameraData>& f) {
        f.Field("VirtualCamera", &VirtualCameraData::_virtualCamera);
        f.Field("Priority", &VirtualCameraData::_priority);
        f.Field("Type", &VirtualCameraData::_type);
    }

    engine::content::Ref<engine::VirtualCamera> _virtualCamera;
    int _priority = 0;
    VirtualCameraType _type = VirtualCameraType::None;
};

} // namespace Tumblewick::Gameplay::Camera
