#pragma once
// Switches the effect cameras on and off. Adding an effect already shown, or removing one that is
// not, changes nothing.
#include "game/runner/Gameplay/Camera/VirtualCameraType.h"

namespace Tumblewick::Gameplay::Camera {

class ICameraService {
public:
    virtual ~ICameraService() = default;
    virtual void AddCameraEffect(VirtualCameraType type) = 0;
    virtual void RemoveCameraEffect(VirtualCameraType type) = 0;
    virtual void RemoveAllCameraEffect() = 0;
};

} // namespace Tumblewick::Gameplay::Camera
