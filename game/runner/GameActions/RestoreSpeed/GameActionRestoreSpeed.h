#pragma once
#include <memory>

#include "game/runner/GameActions/RestoreSpeed/StartingSpeed.h"
#include "game/runner/Gameplay/Camera/VirtualCameraType.h"
#include "game/runner/Level/Data/GameAction.h"

namespace Tumblewick::Gameplay::Camera {
class ICameraService;
}

namespace Tumblewick::GameActions::RestoreSpeed {

// Announces a slow-down back to the segment speed.
class GameActionRestoreSpeed : public Level::Data::GameAction {
public:
    RestoreSpeed::StartingSpeed StartingSpeed() const noexcept { return _startingSpeed; }
    // Set by the owning action.
    Gameplay::Camera::VirtualCameraType CameraSettingType = Gameplay::Camera::VirtualCameraType::None;

    void Initialize() override;
    // Holds CustomSpeed and announces the slow-down; from zero its camera effect goes at once.
    void OnStart() override;
    // From the current speed its camera effect goes at the end.
    void OnStop() override;

private:
    friend struct engine::content::Access;
    static void Describe(engine::content::Fields<GameActionRestoreSpeed>& f);
    RestoreSpeed::StartingSpeed _startingSpeed = RestoreSpeed::StartingSpeed::Zero;
    std::shared_ptr<Gameplay::Camera::ICameraService> _cameraService;
};

} // namespace Tumblewick::GameActions::RestoreSpeed
