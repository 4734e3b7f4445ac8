/*
 * Plays a jump on two tracks that run side by side: a tween moves the hero's local Y along the
 * curve, while each physics step compares the resulting height with the floor and sets the hero's
 * level. The step decides how the jump ends: on time, early on a higher floor or a ramp, or as a
 * fall when the ground is gone. Leaving through ChangeToState also stops the tween, so that the
 * next state has the height to itself.
 */
#include "game/runner/CharacterMovement/States/JumpingState.h"

#include "engine/content/ReadContext.h"
#include "engine/content/Registration.h"
#include "engine/core/Transform.h"
#include "engine/di/Container.h"
#include "engine/math/MathCodecs.h"
#include "engine/math/Mathf.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/runner/CharacterMovement/CharacterController.h"
#include "game/runner/CharacterMovement/States/FallingState.h"
#include "game/runner/CharacterMovement/States/RunningState.h"
#include "game/runner/CharacterMovement/States/SlidingState.h"
#include "game/runner/Gameplay/IGameplayService.h"
#include "game/services/Audio/IAudioService.h"

namespace Tumblewick::CharacterMovement::States {
namespace {
const std::string LaneChangeCue = "SFX_character_lane_change";
const std::string RunningAnimation = "IdleRunBlendTree";
} // namespace

void JumpingState::Initialize(CharacterController& characterController, engine::di::Container& container) {
    VerticalMovementState::Initialize(characterController, container);
    _audioService = container.Resolve<Audio::IAudioService>();
    // JumpFallingState copies this value in its own Initialize, so it has to be in the controller
    // by then.
    SetJumpFallingSpeed(characterController);
}

float JumpingState::JumpFallingSpeed() const {
    const float step = engine::Time::FixedDeltaTime();
    // The curve is read one step before the end. If it comes down to 0 there, what is left is the
    // drop of the last step: with 0.58 s and a step of 0.02 s it is read at 0.966, and a value of
    // 0.13 with Height 1 gives 6.5 levels per second.
    return JumpCurve.Evaluate(1.f - 1.f / (Duration / step)) * Height / step;
}

void JumpingState::SetJumpFallingSpeed(CharacterController& characterController) const {
    characterController.SetJumpFallingSpeed(JumpFallingSpeed());
}

void JumpingState::Dispose() {
    if (_sequence) _sequence->Kill();
    _sequence = nullptr;
}

void JumpingState::OnEnter() {
    VerticalMovementState::OnEnter();
    _audioService->PlaySfx(LaneChangeCue);
    // At take-off the hero is level with the floor, so the test for being below it waits until the
    // hero has once been seen above it.
    _floorCollisionDetectionEnabled = false;
    _targetPhysicsFrameDuration = PhysicsFrames(Duration);
    _characterController->PlayAnimationTrigger(JumpAnimatorKey);
    _landAnimationPlayed = false;
    _originLayer = _characterController->Position.YLevel;
    // A queued jump enters this state again; its old tween must not pull on the same Y.
    if (_sequence) _sequence->Kill();
    const auto& transform = _characterController->GetTransform();
    // The end value is the peak, not the landing height: the curve serves as the ease, and where
    // it returns to 0 the hero is back at the starting Y.
    auto tween = engine::Tweens::LocalMoveY(transform, transform->LocalPosition().Y + Height, Duration);
    tween->SetEase(JumpCurve.AsEase()).SetUpdate(engine::TweenClock::Fixed);
    _sequence = std::move(tween);
}

void JumpingState::OnJump() {
    // A press in the first half of the jump is ignored, with the threshold at 0.5.
    if (_progress > QueueJumpThreshold) QueueNext<JumpingState>();
}

// A lane move during the jump takes back a jump queued for the landing.
void JumpingState::OnMove(bool) { QueueDefault(); }

void JumpingState::OnSlide() { ChangeToState<DivingState>(); }

void JumpingState::ChangeToState(std::type_index state, StateArgs) {
    _defaultStateMachine->ChangeToState(state, {});
    // Later steps return at once, and the tween stops writing the height, while the change waits
    // to be applied.
    _enabled = false;
    if (_sequence) _sequence->Kill();
}

void JumpingState::OnPhysicsStep(float fixedDelta) {
    if (!_enabled) return;
    BaseState::OnPhysicsStep(fixedDelta);
    auto& controller = *_characterController;
    const auto floor = GameplayService->GetFloorInfo(controller.Position);

    // From level 0 with 0.3 and 0.7, the hero counts as on level 1 from about 0.17 s to 0.41 s of
    // a 0.58 s jump. The floor was read before this change, so the new level affects the lookup
    // from the next step on.
    if (_progress > ChangeYLayerThresholds.X && _progress < ChangeYLayerThresholds.Y) {
        controller.SetYLevel(_originLayer + 1);
    } else if (_progress > ChangeYLayerThresholds.Y) {
        if (floor.YLevel < static_cast<float>(_originLayer))
            ChangeToState<JumpFallingState>(); // the ground under the jump is gone; the step goes on
        else
            controller.SetYLevel(_originLayer);
    }

    if (controller.IsAlive()) {
        if (!_floorCollisionDetectionEnabled && HeroHeight() > floor.YLevel) _floorCollisionDetectionEnabled = true;
        if (_floorCollisionDetectionEnabled && HeroHeight() < floor.YLevel) {
            // Something higher than the take-off floor.
            if (floor.Slope != 0.f && (NextIs<JumpingState>() || NextIs<RunningState>())) {
                // A ramp ends the jump even while rising, and a queued jump is dropped in favour
                // of the default state. The return keeps the landing code below from asking for a
                // second change.
                controller.PlayAnimation(RunningAnimation);
                ChangeToState(_defaultStateMachine->DefaultState());
                return;
            }
            if (!(controller.GetNormalizedDirection().Y > 0.f)) { // no landing while rising
                SetHeight(floor.YLevel);
                // The level is a whole number while the floor may lie between levels: 1.4 gives
                // level 1.
                controller.SetYLevel(engine::Mathf::TruncateToInt(floor.YLevel));
                // While falling is switched off, as a lane move may do, the hero lands even on a
                // floor that cannot be run on.
                if (floor.AllowsRunningOver || !GameplayService->IsFallingEnabled()) {
                    controller.PlayAnimation(RunningAnimation);
                    GoToNextState();
                } else {
                    // Queued as well as changed to, because the step goes on: if Progress is
                    // already past 1, GoToNextState below then also leads to the fall and not to
                    // an older queued state.
                    QueueNext<FallingState>();
                    ChangeToState<FallingState>();
                }
            }
        }
    }

    // A fraction of the jump here, not seconds: in a jump of 0.58 s the trigger fires after about
    // 0.48 s, some 0.1 s before the end.
    if (!_landAnimationPlayed && _progress > 1.f - _landAnticipationDuration) {
        _landAnimationPlayed = true;
        controller.PlayAnimationTrigger(LandAnimatorKey);
    }
    if (_progress > 1.f) GoToNextState();
}

void JumpingState::Describe(engine::content::Fields<JumpingState>& fields) {
    fields.Base<VerticalMovementState>();
    fields.Field("Duration", &JumpingState::Duration);
    fields.Field("Height", &JumpingState::Height);
    fields.Field("JumpCurve", &JumpingState::JumpCurve);
    fields.Field("ChangeYLayerThresholds", &JumpingState::ChangeYLayerThresholds);
    fields.Field("QueueJumpThreshold", &JumpingState::QueueJumpThreshold);
    fields.Field("JumpAnimatorKey", &JumpingState::JumpAnimatorKey);
    fields.Field("LandAnimatorKey", &JumpingState::LandAnimatorKey);
}

void JumpingState::Validate(const engine::content::ReadContext& ctx) const {
    // JumpFallingSpeed divides by Duration and reads the curve, so both are needed before the
    // state is initialized.
    CheckDuration(ctx, "Duration", Duration);
    if (JumpCurve.Keys.empty()) ctx.Fail("a jump needs its JumpCurve");
}

TW_REGISTER_TYPE(JumpingState);

} // namespace Tumblewick::CharacterMovement::States
