/*
 * Brings the hero down at a constant speed, one physics step at a time, and hands over to the
 * queued state on landing. Initialize picks the speed, OnEnter arms the landing animation and
 * OnPhysicsStep does the rest, so the two variants differ mainly in their speed and in what they
 * do on entry. A slide input swaps the fall for the dive at once, while a jump input waits in the
 * queue until the landing.
 */
#include "game/runner/CharacterMovement/States/FallingState.h"

#include "engine/content/ReadContext.h"
#include "engine/content/Registration.h"
#include "engine/core/Transform.h"
#include "engine/di/Container.h"
#include "game/runner/CharacterMovement/CharacterController.h"
#include "game/runner/CharacterMovement/States/JumpingState.h"
#include "game/runner/CharacterMovement/States/SlidingState.h"
#include "game/services/Audio/IAudioService.h"

namespace Tumblewick::CharacterMovement::States {
namespace {
const std::string SlideCue = "SFX_character_slide";
} // namespace

void FallingState::Initialize(CharacterController& characterController, engine::di::Container& container) {
    VerticalMovementState::Initialize(characterController, container);
    // The steps use this copy, not the authored FallSpeed, so that a derived Initialize can put
    // another speed in its place.
    _fallSpeed = FallSpeed;
}

void FallingState::OnEnter() {
    VerticalMovementState::OnEnter();
    _landPlayed = false;
    _characterController->PlayAnimationTrigger(FallAnimatorKey);
}

void FallingState::OnJump() { QueueNext<JumpingState>(); }

void FallingState::OnSlide() { ChangeToState<DivingState>(); }

void FallingState::OnPhysicsStep(float fixedDelta) {
    if (!_enabled) return;
    const auto floor = GameplayService->GetFloorInfo(_characterController->Position);
    const float settle = floor.YLevel + ChangeStateDistanceTreshold;
    float height = HeroHeight();
    if (height > settle) {
        height -= _fallSpeed * fixedDelta;
        // Held just under the settle height, so that the next step lands instead of this one
        // passing the floor. With the floor at 0, a threshold of 0.1, 10 levels per second and
        // steps of 0.02 s, a hero at 0.2 would drop to 0, is held at 0.099, and is put on 0 a step
        // later.
        if (height < settle) height = settle - 0.001f;
        SetHeight(height);
        HandleLandAnimation(_characterController->GetTransform()->Position(), floor);
        FollowFloorLevel(height, floor.YLevel);
        return;
    }
    if (!floor.AllowsRunningOver) return; // a hole: the collision decides
    if (floor.Slope != 0.f && NextIs<JumpingState>()) QueueDefault();
    SetHeight(floor.YLevel);
    GoToNextState();
}

void FallingState::HandleLandAnimation(engine::Vector3 transformPosition, const Gameplay::FloorInfo& floorInfo) {
    // At 10 levels per second the trigger fires once the hero is less than 10 x 0.1666 = 1.666
    // levels above the floor; over a hole it does not fire.
    if (_landPlayed || !floorInfo.AllowsRunningOver || !(transformPosition.Y < floorInfo.YLevel + _fallSpeed * _landAnticipationDuration))
        return;
    _landPlayed = true;
    _characterController->PlayAnimationTrigger(LandAnimatorKey);
}

void FallingState::Describe(engine::content::Fields<FallingState>& fields) {
    fields.Base<VerticalMovementState>();
    fields.Field("FallSpeed", &FallingState::FallSpeed);
    fields.Field("ChangeStateDistanceTreshold", &FallingState::ChangeStateDistanceTreshold);
    fields.Field("FallAnimatorKey", &FallingState::FallAnimatorKey);
    fields.Field("LandAnimatorKey", &FallingState::LandAnimatorKey);
}

void FallingState::Validate(const engine::content::ReadContext& ctx) const {
    // At speed 0 the hero would never come down to the landing height; the negated test also
    // rejects NaN.
    if (!(FallSpeed > 0.f)) ctx.Fail("FallSpeed must be above 0");
}

void JumpFallingState::Initialize(CharacterController& characterController, engine::di::Container& container) {
    FallingState::Initialize(characterController, container);
    // Copied once, so JumpingState::Initialize must have stored its speed in the controller before
    // this runs; a later change there is not seen until this state is initialized again.
    _fallSpeed = characterController.GetJumpFallingSpeed();
}

void JumpFallingState::Describe(engine::content::Fields<JumpFallingState>& fields) { fields.Base<FallingState>(); }

void DivingState::Initialize(CharacterController& characterController, engine::di::Container& container) {
    FallingState::Initialize(characterController, container);
    _audioService = container.Resolve<Audio::IAudioService>();
}

void DivingState::OnEnter() {
    FallingState::OnEnter();
    _audioService->PlaySfx(SlideCue);
    QueueNext<SlidingState>();
}

void DivingState::Describe(engine::content::Fields<DivingState>& fields) { fields.Base<FallingState>(); }

TW_REGISTER_TYPE(FallingState);
TW_REGISTER_TYPE(JumpFallingState);
TW_REGISTER_TYPE(DivingState);

} // namespace Tumblewick::CharacterMovement::States
