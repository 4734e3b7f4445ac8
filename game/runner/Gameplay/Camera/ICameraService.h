#pragma once
// Switches the effect cameras on and off by raising and lowering their priorities. Adding an effect
// already shown, or removing one that is not, changes nothing.
#include <vector>

#include "game/runner/Gameplay/Camera/VirtualCameraData.h"
#include "game/runner/Gameplay/Camera/VirtualCameraType.h"

namespace Tumblewick::Gameplay::Camera {

class ICameraService {
public:
    virtual ~ICameraService() = default;
    // Forgets the entries of before (leaving their cameras' priorities as they are) and keeps these
    // by type.
    virtual void Register(const std::vector<VirtualCameraData>& cameras) = 0;
    virtual void AddCameraEffect(VirtualCameraType type) = 0;
    virtual void RemoveCameraEffect(VirtualCameraType type) = 0;
    virtual void RemoveAllCameraEffect() = 0;
};

} // namespace Tumblewick::Gameplay::Camera
