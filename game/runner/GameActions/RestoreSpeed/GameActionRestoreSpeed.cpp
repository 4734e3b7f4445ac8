/*
 * Runs the slow-down phase of a speed change: it dispatches a started event, later a stopped
 * event, and takes one camera effect away. _startingSpeed decides whether the effect goes in
 * OnStart or in OnStop, so a run from start to stop removes it once. CameraSettingType must be set
 * before OnStart and keep its value until OnStop.
 */
#include "game/runner/GameActions/RestoreSpeed/GameActionRestoreSpeed.h"

#include "engine/content/Registration.h"
#include "engine/di/Container.h"
#include "framework/core/EventBus/IEventBus.h"
#include "game/runner/GameActions/RestoreSpeed/RestoreSpeedStartedEvent.h"
#include "game/runner/GameActions/RestoreSpeed/RestoreSpeedStoppedEvent.h"
#include "game/runner/Gameplay/Camera/ICameraService.h"

namespace Tumblewick::GameActions::RestoreSpeed {

void GameActionRestoreSpeed::Initialize() {
    GameAction::Initialize();
    _cameraService = Container->Resolve<Gameplay::Camera::ICameraService>();
}

void GameActionRestoreSpeed::OnStart() {
    GameAction::OnStart();
    AddTag(Enum::GameActionTag::CustomSpeed);
    // The announced duration is what GetEndConditionTime gives at this moment. Forget drops the
    // task, so the camera step below does not wait for it.
    engine::Forget(EventBus->Dispatch(RestoreSpeedStartedEvent(GetEndConditionTime(), _startingSpeed)));
    if (_startingSpeed == StartingSpeed::Zero) _cameraService->RemoveCameraEffect(CameraSettingType);
}

void GameActionRestoreSpeed::OnStop() {
    GameAction::OnStop();
    engine::Forget(EventBus->Dispatch(RestoreSpeedStoppedEvent{}));
    if (_startingSpeed == StartingSpeed::CurrentSpeed) _cameraService->RemoveCameraEffect(CameraSettingType);
}

void GameActionRestoreSpeed::Describe(engine::content::Fields<GameActionRestoreSpeed>& f) {
    f.Base<Level::Data::GameAction>();
    f.Field("StartingSpeed", &GameActionRestoreSpeed::_startingSpeed);
}

TW_REGISTER_TYPE(GameActionRestoreSpeed);

} // namespace Tumblewick::GameActions::RestoreSpeed
