/*
 * Keeps the hero on the floor at each physics step and decides when running ends. The step reads
 * the floor under his position, lifts him to it if needed, then checks for a hole, a ramp and a
 * drop, in that order. The ramp flag it stores is also what OnJump reads between steps.
 */
#include "game/runner/CharacterMovement/States/RunningState.h"

#include "engine/content/Registration.h"
#include "engine/math/Mathf.h"
#include "game/runner/CharacterMovement/CharacterController.h"
#include "game/runner/CharacterMovement/States/FallingState.h"
#include "game/runner/CharacterMovement/States/JumpingState.h"
#include "game/runner/CharacterMovement/States/PipeSpinningState.h"
#include "game/runner/CharacterMovement/States/SlidingState.h"
#include "game/runner/Gameplay/IGameplayService.h"

namespace Tumblewick::CharacterMovement::States {

void RunningState::OnJump() {
    const BaseState* horizontal = _characterController->HorizontalMovementStateMachine().CurrentState();
    // No jump on a ramp or during a pipe spin. The horizontal machine may have no current state
    // yet, hence the null check.
    if (_inRamp || (horizontal && horizontal->AsPipeSpinning())) return;
    ChangeToState<JumpingState>();
}

void RunningState::OnSlide() { ChangeToState<SlidingState>(); }

void RunningState::OnPhysicsStep(float) {
    auto& position = _characterController->Position;
    if (!_enabled || position.Lane == -1) return;
    const auto floor = GameplayService->GetFloorInfo(position);
    _inRamp = floor.Slope != 0.f;
    // On flat floor the hero is only ever lifted; a floor below him is left to the drop test
    // further down. On a ramp he is set to its height both ways.
    if (HeroHeight() < floor.YLevel || _inRamp) SetHeight(floor.YLevel);
    // Off the end of a raised floor right over a hole the hero falls into it, as off any floor that
    // drops away: stopping there, as on the ground, would leave him standing on air above it.
    const bool overHoleFromAbove = floor.YLevel < 0.f && position.YLevel > 0;
    if (!overHoleFromAbove && _characterController->SetFellInHole(floor)) return;
    if (_inRamp) {
        const float height = HeroHeight();
        // Rounds towards where the ramp leads: at height 0.4 the level is 1 going up and 0 going
        // down.
        _characterController->SetYLevel(floor.Slope > 0.f ? engine::Mathf::CeilToInt(height) : engine::Mathf::FloorToInt(height));
        return;
    }
    const float threshold = _characterController->ChangeYLayerDistanceThreshold();
    // Either the floor lies below his level or he is higher above it than the threshold. At level
    // 1 over a floor of 0 the first test holds; at height 1.3 over a floor of 1 with a threshold
    // of 0.2 the second does.
    if ((floor.YLevel < static_cast<float>(position.YLevel) || HeroHeight() > floor.YLevel + threshold) && GameplayService->IsFallingEnabled())
        ChangeToState<FallingState>();
}

void RunningState::Describe(engine::content::Fields<RunningState>& fields) { fields.Base<VerticalMovementState>(); }

TW_REGISTER_TYPE(RunningState);

} // namespace Tumblewick::CharacterMovement::States
