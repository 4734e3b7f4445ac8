#pragma once
// The registered scene cameras: priority (ascending) to cameras in registration order. A priority
// is present only while its list holds a camera.
#include <map>
#include <memory>
#include <vector>

namespace engine {
class Camera;
}

namespace Hearthkit::CameraStack {

class CameraStackModel {
public:
    std::map<int, std::vector<std::shared_ptr<engine::Camera>>> CameraStack;
};

} // namespace Hearthkit::CameraStack
