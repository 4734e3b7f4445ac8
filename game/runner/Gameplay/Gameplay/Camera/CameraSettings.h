#pragma once
// The follow point's tuning.
#include "engine/content/Access.h"
#include "engine/content/Fields.h"

namespace Tumblewick::Gameplay::Gameplay::Camera {

class CameraSettings {
public:
    // Levels per second at which the follow point's height eases to the hero's level.
    float SmoothSpeed = 3.f;
    // Sideways shift of the follow point per lane away from the centre lane.
    float XOffset = 0.8f;

private:
    friend struct engine::content::Access;
    static void Describe(engine::content::Fields<CameraSettings>& f) {
        f.Field("SmoothSpeed", &CameraSettings::SmoothSpeed);
        f.Field("XOffset", &CameraSettings::XOffset);
    }
};

} // namespace Tumblewick::Gameplay::Gameplay::Camera
