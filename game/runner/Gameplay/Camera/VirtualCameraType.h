#pragma once
#include "engine/content/EnumNames.h"

namespace Tumblewick::Gameplay::Camera {

// Effect cameras switched on by raising their priority. There is no 2.
enum class VirtualCameraType { None = 0, CameraMotorcycle = 1, CameraRocket = 3, CameraSpeedbooster = 4, CameraSpin = 5 };
TW_ENUM(VirtualCameraType, None, CameraMotorcycle, CameraRocket, CameraSpeedbooster, CameraSpin);

} // namespace Tumblewick::Gameplay::Camera
