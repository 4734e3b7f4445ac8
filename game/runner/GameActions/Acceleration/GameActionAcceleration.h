#pragma once
#include <memory>

#include "game/runner/GameActions/Acceleration/StartingSpeed.h"
#include "game/runner/Gameplay/Camera/VirtualCameraType.h"
#include "game/runner/Level/Data/GameAction.h"

namespace Tumblewick::Gameplay::Camera {
class ICameraService;
}

namespace Tumblewick::GameActions::Acceleration {

// Announces a speed-up to MaxSpeed (rows per second).
class GameActionAcceleration : public Level::Data::GameAction {
public:
    float MaxSpeed() const noexcept { return _maxSpeed; }
    Acceleration::StartingSpeed StartingSpeed() const noexcept { return _startingSpeed; }
    // Set by the owning action.
    Gameplay::Camera::VirtualCameraType CameraSettingType = Gameplay::Camera::VirtualCameraType::None;

    void Initialize() override;
    // Holds CustomSpeed, announces the speed-up over its end time and shows its camera effect.
    void OnStart() override;
    // Announces the speed-up again, over the end time moved by the reset.
    void OnReset() override;

private:
    friend struct engine::content::Access;
    static void Describe(engine::content::Fields<GameActionAcceleration>& f);
    float _maxSpeed = 0.f;
    Acceleration::StartingSpeed _startingSpeed = Acceleration::StartingSpeed::Zero;
    std::shared_ptr<Gameplay::Camera::ICameraService> _cameraService;
    void Announce();
};

} // namespace Tumblewick::GameActions::Acceleration
