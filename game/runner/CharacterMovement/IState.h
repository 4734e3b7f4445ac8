#pragma once
// One state of a movement state machine: entered and left by the machine, stepped each physics
// step, and told of the hero's inputs.
#include <any>
#include <span>

namespace Tumblewick::CharacterMovement {

// What a state is handed when a change to it is scheduled.
using StateArgs = std::span<const std::any>;

class IState {
public:
    virtual ~IState() = default;
    virtual void Dispose() = 0;
    virtual void PreEnterSetup(StateArgs args) = 0;
    virtual void OnEnter() = 0;
    virtual void OnExit() = 0;
    virtual void OnJump() = 0;
    virtual void OnMove(bool right) = 0;
    virtual void OnSlide() = 0;
    virtual void OnPhysicsStep(float fixedDelta) = 0;
};

} // namespace Tumblewick::CharacterMovement
