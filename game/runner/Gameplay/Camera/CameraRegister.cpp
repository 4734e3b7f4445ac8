/*
 * Passes the cameras configured on a scene component to the camera service in Start; Construct
 * must have supplied the service by then.
 */
#include "game/runner/Gameplay/Camera/CameraRegister.h"

#include "engine/core/ComponentRegistration.h"
#include "engine/di/Container.h"
#include "engine/di/InjectableRegistry.h"
#include "game/runner/Gameplay/Camera/ICameraService.h"

namespace Tumblewick {

void CameraRegister::Construct(std::shared_ptr<Gameplay::Camera::ICameraService> cameraService) { _cameraService = std::move(cameraService); }

// Register replaces the earlier set instead of adding to it, so this one list must hold all the
// cameras to be used.
void CameraRegister::Start() { _cameraService->Register(_cameras); }

void CameraRegister::Describe(engine::content::Fields<CameraRegister>& fields) { fields.Field("Cameras", &CameraRegister::_cameras); }

TW_REGISTER_COMPONENT(CameraRegister);
TW_DI_INJECTABLE(CameraRegister);

} // namespace Tumblewick
