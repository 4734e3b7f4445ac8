#pragma once
#include "game/runner/GameActions/RestoreSpeed/StartingSpeed.h"
#include "game/runner/Gameplay/Camera/VirtualCameraType.h"
#include "game/runner/Level/Data/GameAction.h"

namespace Tumblewick::GameActions::RestoreSpeed {

// Announces a slow-down back to the segment speed.
class GameActionRestoreSpeed : public Level::Data::GameAction {
public:
    RestoreSpeed::StartingSpeed StartingSpeed() const noexcept { return _startingSpeed; }
    // Set by the owning action.
    Gameplay::Camera::VirtualCameraType CameraSettingType = Gameplay::Camera::VirtualCameraType::None;

private:
    friend struct engine::content::Access;
    static void Describe(engine::content::Fields<GameActionRestoreSpeed>& f);
    RestoreSpeed::StartingSpeed _startingSpeed = RestoreSpeed::StartingSpeed::Zero;
};

} // namespace Tumblewick::GameActions::RestoreSpeed
