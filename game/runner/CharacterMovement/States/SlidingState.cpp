/*
 * Plays a slide timed in physics frames and settles what follows it. Inputs either change the
 * state at once or, under a slideable, set the queued next state and _checkQueuedState; the
 * physics step then carries out the queue once the hero is out. The same step lowers him when the
 * floor drops, so a slide can run off a ledge without switching to falling until its time is up.
 */
#include "game/runner/CharacterMovement/States/SlidingState.h"

#include "engine/content/ReadContext.h"
#include "engine/content/Registration.h"
#include "engine/di/Container.h"
#include "game/runner/CharacterMovement/CharacterController.h"
#include "game/runner/CharacterMovement/States/FallingState.h"
#include "game/runner/CharacterMovement/States/JumpingState.h"
#include "game/runner/Gameplay/IGameplayService.h"
#include "game/services/Audio/IAudioService.h"

namespace Tumblewick::CharacterMovement::States {
namespace {
const std::string SlideCue = "SFX_character_slide";
const std::string FallTrigger = "Fall";
} // namespace

void SlidingState::Initialize(CharacterController& characterController, engine::di::Container& container) {
    VerticalMovementState::Initialize(characterController, container);
    _audioService = container.Resolve<Audio::IAudioService>();
}

void SlidingState::OnEnter() {
    VerticalMovementState::OnEnter();
    _audioService->PlaySfx(SlideCue);
    _targetPhysicsFrameDuration = PhysicsFrames(Duration);
    _characterController->LogAnimation(SlideAnimatorKey);
    // Clears a fall trigger still waiting from before, so it cannot pull the animation out of the
    // slide.
    _characterController->ResetAnimationTrigger(FallTrigger);
    _characterController->SetAnimationTrigger(SlideAnimatorKey);
}

// Under a slideable, a jump cancels a queued slide or else is queued itself. In the open it starts
// only when the hero is down at his level: at height 1.3 over level 1 it is ignored.
void SlidingState::OnJump() {
    if (UnderSlideable()) {
        if (NextIs<SlidingState>()) {
            QueueDefault();
        } else {
            QueueNext<JumpingState>();
            _checkQueuedState = true;
        }
    } else if (HeroHeight() <= static_cast<float>(_characterController->Position.YLevel)) {
        ChangeToState<JumpingState>();
    }
}

void SlidingState::OnMove(bool) {
    if (UnderSlideable()) {
        QueueDefault();
        _checkQueuedState = true;
    } else {
        // A sideways move ends the slide early and returns to the vertical machine's default
        // state.
        ChangeToState(_defaultStateMachine->DefaultState());
    }
}

// Cancels a queued jump, or else starts the slide anew.
void SlidingState::OnSlide() {
    if (NextIs<JumpingState>())
        QueueDefault();
    else
        ChangeToState<SlidingState>();
}

void SlidingState::OnPhysicsStep(float fixedDelta) {
    if (!_enabled) return;
    BaseState::OnPhysicsStep(fixedDelta);
    auto& controller = *_characterController;
    const float threshold = controller.ChangeYLayerDistanceThreshold();
    if (controller.Position.Lane >= 0) {
        const auto floor = GameplayService->GetFloorInfo(controller.Position);
        if (controller.SetFellInHole(floor)) {
            // sinking: the collision decides
        } else if (floor.Slope != 0.f) {
            // Ramps are followed by the running state, not here, so the slide gives way to the
            // default state.
            ChangeToState(_defaultStateMachine->DefaultState());
        } else if (floor.YLevel < static_cast<float>(controller.Position.YLevel) || HeroHeight() > floor.YLevel + threshold) {
            // At 10 levels per second and a step of 0.02 s he sinks 0.2, so height 1 becomes 0.8.
            const float height = HeroHeight() - FallSpeed * fixedDelta;
            SetHeight(height);
            FollowFloorLevel(height, floor.YLevel);
        }
    }
    // The lane test keeps the queue waiting during a pipe spin.
    if (_checkQueuedState && controller.Position.Lane >= 0 && !UnderSlideable()) {
        _checkQueuedState = false;
        GoToNextState();
        // After the queued change, the queue goes back to the default so the next slide does not
        // repeat it.
        QueueDefault();
    }
    // A change made above stands: the end of the slide must not replace a queued jump.
    if (_enabled && _progress > 1.f) {
        // In a pipe spin there is no floor to compare with, so the slide simply moves on.
        if (controller.Position.Lane == -1) {
            GoToNextState();
        } else if (UnderSlideable()) {
            // the slide goes on until the hero is out
        } else if (HeroHeight() > static_cast<float>(controller.Position.YLevel) + threshold) {
            QueueNext<FallingState>();
            ChangeToState<FallingState>();
        } else {
            GoToNextState();
        }
    }
}

void SlidingState::Describe(engine::content::Fields<SlidingState>& fields) {
    fields.Base<VerticalMovementState>();
    fields.Field("Duration", &SlidingState::Duration);
    fields.Field("FallSpeed", &SlidingState::FallSpeed);
    fields.Field("SlideAnimatorKey", &SlidingState::SlideAnimatorKey);
}

void SlidingState::Validate(const engine::content::ReadContext& ctx) const {
    CheckDuration(ctx, "Duration", Duration);
    // Written as a negated test so that NaN is rejected as well.
    if (!(FallSpeed > 0.f)) ctx.Fail("FallSpeed must be above 0");
}

TW_REGISTER_TYPE(SlidingState);

} // namespace Tumblewick::CharacterMovement::States
