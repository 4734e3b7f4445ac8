#pragma once
// On the floor or a ramp: follows the floor, falls when it drops away (while falling is enabled),
// jumps and slides on input.
#include "game/runner/CharacterMovement/States/VerticalMovementState.h"

namespace Tumblewick::CharacterMovement::States {

class RunningState : public VerticalMovementState {
public:
    bool IsRunningOrSliding() const noexcept override { return true; }
    static constexpr const char* StateName = "RunningState";
    TW_MOVEMENT_STATE(RunningState)

    void OnJump() override;
    void OnMove(bool) override {}
    void OnSlide() override;
    void OnPhysicsStep(float fixedDelta) override;

    static void Describe(engine::content::Fields<RunningState>& fields);

private:
    bool _inRamp = false;
};

} // namespace Tumblewick::CharacterMovement::States
