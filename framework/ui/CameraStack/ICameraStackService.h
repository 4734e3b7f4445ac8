#pragma once
#include <memory>

namespace engine {
class Camera;
}

namespace Hearthkit::CameraStack {

// Keeps the render stack right while scene cameras come and go: the lowest priority is the base,
// the others overlays in ascending priority, and the UI camera always last; with no scene camera
// the UI camera is the base.
class ICameraStackService {
public:
    virtual ~ICameraStackService() = default;
    virtual std::shared_ptr<engine::Camera> GetBaseCamera() = 0;
    virtual void RegisterCamera(const std::shared_ptr<engine::Camera>& camera, int priority) = 0;
    virtual void UnregisterCamera(const std::shared_ptr<engine::Camera>& camera) = 0;
};

} // namespace Hearthkit::CameraStack
