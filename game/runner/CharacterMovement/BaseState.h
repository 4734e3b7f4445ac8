#pragma once
// The base of every movement state. A state counts its progress in physics frames: Progress is
// elapsed frames / target frames, 1 on the last frame of its duration and above 1 on the frame
// after. It never switches itself: ChangeToState schedules the change on its machine and disables
// it (a disabled state does nothing in its steps but still hears input until the change applies).
//
// States are authored data: a configuration holds one of each type with its parameters. A machine
// never runs the authored objects; it runs copies made for its hero (Clone), so nothing one run
// leaves in a state's fields reaches the next run or points at a destroyed hero.
#include <memory>
#include <optional>
#include <typeindex>
#include <typeinfo>

#include "game/runner/CharacterMovement/IState.h"
#include "game/runner/CharacterMovement/IStateMachine.h"

namespace engine::content {
template <class T>
class Fields;
class ReadContext;
} // namespace engine::content
namespace engine::di {
class Container;
}

namespace Tumblewick::CharacterMovement {

class CharacterController;
namespace States {
class PipeSpinningState;
}

// Which machine a state belongs to.
enum class MovementAxis { Vertical, Horizontal };

class BaseState : public IState {
public:
    void Dispose() override {}
    // Stores the hero and the container; concrete states resolve their services and set their machine.
    virtual void Initialize(CharacterController& characterController, engine::di::Container& container);
    // Frames and progress back to 0, the default state queued, enabled.
    void OnEnter() override;
    void OnExit() override;
    // Counts a frame while enabled and the state has a duration.
    void OnPhysicsStep(float fixedDelta) override;
    virtual void ChangeToState(std::type_index state, StateArgs preEnterArgs = {});
    template <class S>
    void ChangeToState() {
        ChangeToState(typeid(S));
    }

    float Progress() const noexcept { return _progress; }
    bool IsEnabled() const noexcept { return _enabled; }
    // Where this state goes when it ends: the queued input.
    std::optional<std::type_index> NextState() const noexcept { return _nextState; }
    std::type_index Type() const { return typeid(*this); }
    // The class tag of a machine's copy (null on the authored objects).
    const void* Tag() const noexcept { return _classTag; }
    // Whether this is a machine's copy of exactly S: one comparison of class tags, which Clone sets
    // as the machine is made. (Comparing typeid, a string comparison when the classes differ, was
    // the cost of this test every step.)
    template <class S>
    bool IsExactly() const noexcept {
        return _classTag ? _classTag == ClassTag<S>() : typeid(*this) == typeid(S);
    }

    virtual MovementAxis Axis() const = 0;
    // The families that the step's code asks about (the hero's speed, the camera, a jump), answered
    // by the state classes themselves: a virtual call, not a cast, every step.
    virtual bool IsFalling() const noexcept { return false; }          // FallingState and its kinds
    virtual bool IsRunningOrSliding() const noexcept { return false; } // RunningState, SlidingState
    virtual const States::PipeSpinningState* AsPipeSpinning() const noexcept { return nullptr; }
    // A fresh copy of the authored parameters, for one hero.
    virtual std::shared_ptr<BaseState> Clone() const = 0;

protected:
    template <class S>
    static const void* ClassTag() noexcept {
        static const char tag = 0;
        return &tag;
    }
    const void* _classTag = nullptr; // set on a machine's copy; the authored objects have none

    // (int)(seconds / fixed time step), in float.
    static int PhysicsFrames(float seconds);
    // A load check: `seconds` must last at least one physics step and at most the longest authored
    // duration.
    static void CheckDuration(const engine::content::ReadContext& ctx, const char* field, float seconds);
    void GoToNextState() { ChangeToState(_nextState ? *_nextState : _defaultStateMachine->DefaultState()); }
    // The queued state is kept with its class tag when it is known, so that the steps' tests of it
    // compare tags rather than type_index (a string comparison when the classes differ).
    template <class S>
    bool NextIs() const noexcept {
        return _nextState && (_nextTag ? _nextTag == ClassTag<S>() : *_nextState == typeid(S));
    }
    // For a type known only when asked (the lane moves, on input).
    bool NextIs(std::type_index type) const { return _nextState && *_nextState == type; }
    template <class S>
    void QueueNext() {
        _nextState = typeid(S);
        _nextTag = ClassTag<S>();
    }
    void QueueNext(std::type_index state, const void* tag = nullptr) {
        _nextState = state;
        _nextTag = tag;
    }
    void QueueDefault() { QueueNext(_defaultStateMachine->DefaultState(), _defaultStateMachine->DefaultStateTag()); }

    CharacterController* _characterController = nullptr;
    IStateMachine* _defaultStateMachine = nullptr;
    std::optional<std::type_index> _nextState; // set through QueueNext and QueueDefault
    const void* _nextTag = nullptr;             // its class tag, or null when not known
    bool _enabled = false;
    int _targetPhysicsFrameDuration = 0;
    int _elapsedPhysicsFrames = 0;
    engine::di::Container* _container = nullptr;
    float _progress = 0.f;
};

template <class S>
bool IStateMachine::IsIn() const {
    const BaseState* current = CurrentState();
    return current && current->IsExactly<S>();
}

// The copy of a concrete state, marked with its class.
#define TW_MOVEMENT_STATE(Type)                                  \
    std::shared_ptr<BaseState> Clone() const override {          \
        auto copy = std::make_shared<Type>(*this);               \
        copy->_classTag = ClassTag<Type>();                      \
        return copy;                                             \
    }

} // namespace Tumblewick::CharacterMovement
