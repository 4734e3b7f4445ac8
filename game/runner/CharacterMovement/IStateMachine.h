#pragma once
// A movement state machine: states are named by their concrete type, a change is scheduled and
// applied at the end of the machine's next physics step (or at once when forced).
#include <typeindex>
#include <typeinfo>

#include "game/runner/CharacterMovement/IState.h"

namespace Tumblewick::CharacterMovement {

class BaseState;

class IStateMachine {
public:
    virtual ~IStateMachine() = default;
    virtual std::type_index DefaultState() const = 0;
    // The default state's class tag, null when not known.
    virtual const void* DefaultStateTag() const { return nullptr; }
    // None before the first change.
    virtual BaseState* CurrentState() const = 0;
    // Only while the hero is alive; the last call before the change is applied wins, and each
    // target's PreEnterSetup runs when it is scheduled.
    virtual void ChangeToState(std::type_index state, StateArgs preEnterArgs = {}) = 0;
    // Changes at once, alive or not, without PreEnterSetup.
    virtual void ForceInstantStateChange(std::type_index state) = 0;
    virtual bool IsStateChangeScheduled() const = 0;
    // Builds the states from the configuration and initialises them, in list order.
    virtual void Initialize() = 0;
    // The current state's step, then the scheduled change.
    virtual void PhysicsStep(float delta) = 0;

    // Whether the current state is exactly of type S (not a subclass of it).
    template <class S>
    bool IsIn() const;
};

} // namespace Tumblewick::CharacterMovement
