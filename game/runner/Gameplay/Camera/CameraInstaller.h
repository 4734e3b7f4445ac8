#pragma once
// Binds the camera service and the follow point's settings for the whole application.
#include <memory>

#include "engine/di/DataAssetInstaller.h"
#include "game/runner/Gameplay/Gameplay/Camera/CameraSettings.h"

namespace engine::content {
template <class T>
class Fields;
}

namespace Tumblewick::Gameplay::Camera {

class CameraInstaller : public engine::di::DataAssetInstaller {
public:
    void InstallBindings() override;
    static void Describe(engine::content::Fields<CameraInstaller>& fields);

private:
    std::shared_ptr<Gameplay::Camera::CameraSettings> _cameraSettings = std::make_shared<Gameplay::Camera::CameraSettings>();
};

} // namespace Tumblewick::Gameplay::Camera
