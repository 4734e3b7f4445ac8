/*
 * Turns the start and the reset of an action into the same announcement: an event with the speed
 * figures, then a camera effect. Initialize must come first, since Announce uses the camera
 * service without a null check.
 */
#include "game/runner/GameActions/Acceleration/GameActionAcceleration.h"

#include "engine/content/Registration.h"
#include "engine/di/Container.h"
#include "framework/core/EventBus/IEventBus.h"
#include "game/runner/GameActions/Acceleration/AccelerationStartedEvent.h"
#include "game/runner/Gameplay/Camera/ICameraService.h"

namespace Tumblewick::GameActions::Acceleration {

void GameActionAcceleration::Initialize() {
    GameAction::Initialize();
    _cameraService = Container->Resolve<Gameplay::Camera::ICameraService>();
}

void GameActionAcceleration::OnStart() {
    GameAction::OnStart();
    AddTag(Enum::GameActionTag::CustomSpeed);
    Announce();
}

void GameActionAcceleration::OnReset() {
    GameAction::OnReset();
    // After the base reset, so Announce reads the updated end time.
    Announce();
}

// Reads CameraSettingType at the moment of the call, so the owner must set it before the action
// starts. The dispatch result is dropped, so nothing here waits for listeners.
void GameActionAcceleration::Announce() {
    engine::Forget(EventBus->Dispatch(AccelerationStartedEvent(_startingSpeed, _maxSpeed, GetEndConditionTime())));
    _cameraService->AddCameraEffect(CameraSettingType);
}

void GameActionAcceleration::Describe(engine::content::Fields<GameActionAcceleration>& f) {
    f.Base<Level::Data::GameAction>();
    f.Field("MaxSpeed", &GameActionAcceleration::_maxSpeed);
    f.Field("StartingSpeed", &GameActionAcceleration::_startingSpeed);
}

TW_REGISTER_TYPE(GameActionAcceleration);

} // namespace Tumblewick::GameActions::Acceleration
