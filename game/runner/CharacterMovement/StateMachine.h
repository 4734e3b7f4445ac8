#pragma once
// A movement state machine over the states of one configuration (see IStateMachine). Initialize
// builds this hero's own copies of the authored states; a change is applied at the end of a
// physics step: the previous state's OnExit, the new one's OnEnter, then StateChangedEvent.
#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

#include "game/runner/CharacterMovement/IStateMachine.h"

namespace Hearthkit::EventBus {
class IEventBus;
}
namespace engine::di {
class Container;
}

namespace Tumblewick::CharacterMovement {

class CharacterController;
class StatesConfiguration;

class StateMachine final : public IStateMachine {
public:
    StateMachine(std::shared_ptr<const StatesConfiguration> configuration, CharacterController& characterController,
                 std::type_index defaultState, engine::di::Container& container);
    ~StateMachine() override;

    std::type_index DefaultState() const override { return _defaultState; }
    const void* DefaultStateTag() const override { return _defaultStateTag; }
    BaseState* CurrentState() const override { return _currentState.get(); }
    void ChangeToState(std::type_index state, StateArgs preEnterArgs = {}) override;
    void ForceInstantStateChange(std::type_index state) override;
    bool IsStateChangeScheduled() const override { return _nextState != nullptr; }
    void Initialize() override;
    void PhysicsStep(float delta) override;
    // No current or scheduled state; every state disposed.
    void Dispose();

    // This hero's state of type `state`; throws std::out_of_range when the configuration lacks it.
    const std::shared_ptr<BaseState>& State(std::type_index state) const;

private:
    void ApplyScheduledChange();

    CharacterController& _characterController;
    std::shared_ptr<const StatesConfiguration> _configuration;
    engine::di::Container& _container;
    std::shared_ptr<Hearthkit::EventBus::IEventBus> _eventBus;
    // Few states: a list in configuration order, searched by type.
    std::vector<std::pair<std::type_index, std::shared_ptr<BaseState>>> _statesDictionary;
    std::shared_ptr<BaseState> _nextState;
    std::shared_ptr<BaseState> _currentState;
    std::type_index _defaultState;
    const void* _defaultStateTag = nullptr; // found as the states are made
};

} // namespace Tumblewick::CharacterMovement
