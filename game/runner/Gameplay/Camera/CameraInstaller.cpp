/*
 * Binds the camera settings as a ready instance and the camera service as a single one behind its
 * interface, with the settings taken from content through Describe.
 */
#include "game/runner/Gameplay/Camera/CameraInstaller.h"

#include "engine/content/Registration.h"
#include "engine/di/Container.h"
#include "game/runner/Gameplay/Camera/CameraService.h"

namespace Tumblewick::Gameplay::Camera {

void CameraInstaller::InstallBindings() {
    auto& container = GetContainer();
    // If the field is null in spite of its initialiser, a default object takes its place, so the
    // binding below gets settings in either case.
    auto settings = _cameraSettings ? _cameraSettings : std::make_shared<Gameplay::Camera::CameraSettings>();
    container.Bind<Gameplay::Camera::CameraSettings>().FromInstance(settings);
    // One shared instance is needed: the cameras registered by the scene must be the ones that
    // later effect calls look up.
    container.BindInterfacesTo<CameraService>().AsSingle();
}

void CameraInstaller::Describe(engine::content::Fields<CameraInstaller>& fields) {
    fields.Base<engine::di::DataAssetInstaller>();
    fields.Field("CameraSettings", &CameraInstaller::_cameraSettings);
}

TW_REGISTER_TYPE(CameraInstaller);

} // namespace Tumblewick::Gameplay::Camera
