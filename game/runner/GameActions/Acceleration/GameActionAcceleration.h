#pragma once
#include "game/runner/GameActions/Acceleration/StartingSpeed.h"
#include "game/runner/Gameplay/Camera/VirtualCameraType.h"
#include "game/runner/Level/Data/GameAction.h"

namespace Tumblewick::GameActions::Acceleration {

// Announces a speed-up to MaxSpeed (rows per second).
class GameActionAcceleration : public Level::Data::GameAction {
public:
    float MaxSpeed() const noexcept { return _maxSpeed; }
    Acceleration::StartingSpeed StartingSpeed() const noexcept { return _startingSpeed; }
    // Set by the owning action.
    Gameplay::Camera::VirtualCameraType CameraSettingType = Gameplay::Camera::VirtualCameraType::None;

private:
    friend struct engine::content::Access;
    static void Describe(engine::content::Fields<GameActionAcceleration>& f);
    float _maxSpeed = 0.f;
    Acceleration::StartingSpeed _startingSpeed = Acceleration::StartingSpeed::Zero;
};

} // namespace Tumblewick::GameActions::Acceleration
