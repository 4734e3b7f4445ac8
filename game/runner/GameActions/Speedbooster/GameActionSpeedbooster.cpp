/*
 * Chains two other game actions into one boost: OnStart hands the acceleration to the action
 * service and OnStop hands over the deceleration, so the slow-down is an action of its own that
 * begins when the booster stops. Both halves come from content, are checked in Validate and get
 * their camera type in Initialize.
 */
#include "game/runner/GameActions/Speedbooster/GameActionSpeedbooster.h"

#include "engine/content/Registration.h"
#include "engine/di/Container.h"
#include "framework/core/EventBus/IEventBus.h"
#include "game/runner/GameActions/Speedbooster/SpeedboosterStartedEvent.h"
#include "game/runner/Gameplay/IGameActionService.h"
#include "game/runner/Level/Data/ContentChecks.h"

namespace Tumblewick::GameActions::Speedbooster {

void GameActionSpeedbooster::Initialize() {
    GameAction::Initialize();
    _gameActionService = Container->Resolve<Gameplay::IGameActionService>();
    _eventBus = Container->Resolve<Hearthkit::EventBus::IEventBus>();
    // Both halves get the same type, so the effect the deceleration removes is the one assigned to
    // the acceleration. The pointers are dereferenced without a check, which is why Validate
    // reports a missing half.
    _acceleration->CameraSettingType = Gameplay::Camera::VirtualCameraType::CameraSpeedbooster;
    _deceleration->CameraSettingType = Gameplay::Camera::VirtualCameraType::CameraSpeedbooster;
}

void GameActionSpeedbooster::OnStart() {
    GameAction::OnStart();
    AddTag(Enum::GameActionTag::CustomSpeed);
    _gameActionService->StartAction(_acceleration);
    // Goes out after the acceleration was handed to the service; the task is not awaited.
    engine::Forget(_eventBus->Dispatch(SpeedboosterStartedEvent{}));
}

void GameActionSpeedbooster::OnStop() {
    GameAction::OnStop();
    // The deceleration adds CustomSpeed itself when it starts, so it does not rely on the tag of
    // this stopped action.
    _gameActionService->StartAction(_deceleration);
}

void GameActionSpeedbooster::Describe(engine::content::Fields<GameActionSpeedbooster>& f) {
    f.Base<Level::Data::GameAction>();
    f.Field("Acceleration", &GameActionSpeedbooster::_acceleration);
    f.Field("Deceleration", &GameActionSpeedbooster::_deceleration);
}

// The path suffixes match the field names in Describe, so a failure points at the entry that is
// absent; rename them together.
void GameActionSpeedbooster::Validate(const engine::content::ReadContext& ctx) const {
    if (!_acceleration) Level::Data::ContentChecks::Fail(ctx, ".Acceleration", "the speed booster needs its acceleration");
    if (!_deceleration) Level::Data::ContentChecks::Fail(ctx, ".Deceleration", "the speed booster needs its deceleration");
}

TW_REGISTER_TYPE(GameActionSpeedbooster);

} // namespace Tumblewick::GameActions::Speedbooster
