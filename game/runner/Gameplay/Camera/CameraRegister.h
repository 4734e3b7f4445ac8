/*
 * Joins two inputs that arrive separately, the camera list through Describe and the camera service
 * through Construct, and uses both in Start.
 */
#pragma once
// On the game scene: hands the scene's effect cameras to the camera service when it starts.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/di/Types.h"
#include "game/runner/Gameplay/Camera/VirtualCameraData.h"

namespace engine::content {
template <class T>
class Fields;
}
namespace Tumblewick::Gameplay::Camera {
class ICameraService;
}

namespace Tumblewick {

class CameraRegister : public engine::Component {
public:
    using Inject = engine::di::Deps<Gameplay::Camera::ICameraService>;
    void Construct(std::shared_ptr<Gameplay::Camera::ICameraService> cameraService);

    // Refers to the component's own list, so the reference must not outlive the component.
    const std::vector<Gameplay::Camera::VirtualCameraData>& Cameras() const noexcept { return _cameras; }
    static void Describe(engine::content::Fields<CameraRegister>& fields);

protected:
    void Start() override;

private:
    // Holds at most one entry per camera type: a repeated type makes the service's Register throw,
    // and Start does not catch it.
    std::vector<Gameplay::Camera::VirtualCameraData> _cameras;
    std::shared_ptr<Gameplay::Camera::ICameraService> _cameraService;
};

} // namespace Tumblewick
