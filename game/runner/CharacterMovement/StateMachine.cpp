#include "game/runner/CharacterMovement/StateMachine.h"

#include <optional>
#include <stdexcept>

#include "engine/base/TypeName.h"
#include "engine/di/Container.h"
#include "framework/core/EventBus/IEventBus.h"
#include "game/runner/CharacterMovement/BaseState.h"
#include "game/runner/CharacterMovement/CharacterController.h"
#include "game/runner/CharacterMovement/StatesConfiguration.h"
#include "game/runner/Gameplay/Events/StateChangedEvent.h"

namespace Tumblewick::CharacterMovement {

StateMachine::StateMachine(std::shared_ptr<const StatesConfiguration> configuration, CharacterController& characterController,
                           std::type_index defaultState, engine::di::Container& container)
    : _characterController(characterController), _configuration(std::move(configuration)), _container(container),
      _eventBus(container.Resolve<Hearthkit::EventBus::IEventBus>()), _defaultState(defaultState) {}

StateMachine::~StateMachine() { Dispose(); }

void StateMachine::Initialize() {
    // The states of an earlier run stay with the machine until it leaves them; new copies serve from now.
    for (auto& [type, state] : _statesDictionary)
        if (state != _currentState) state->Dispose();
    _statesDictionary.clear();
    _defaultStateTag = nullptr;
    if (!_configuration) return;
    for (const auto& authored : _configuration->States) {
        auto state = authored->Clone();
        state->Initialize(_characterController, _container);
        _statesDictionary.emplace_back(state->Type(), std::move(state));
    }
    _defaultStateTag = nullptr;
    for (const auto& [type, state] : _statesDictionary)
        if (type == _defaultState) {
            _defaultStateTag = state->Tag();
            break;
        }
}

const std::shared_ptr<BaseState>& StateMachine::State(std::type_index state) const {
    // Names by address first: within one binary a type's name has one address, so a state change
    // finds its state without the string comparisons that type_index equality makes for every
    // other type. Equality after, for a type named from another shared library.
    for (const auto& [type, s] : _statesDictionary)
        if (type.name() == state.name()) return s;
    for (const auto& [type, s] : _statesDictionary)
        if (type == state) return s;
    throw std::out_of_range("The movement states have no state " + std::string(state.name()));
}

void StateMachine::ChangeToState(std::type_index state, StateArgs preEnterArgs) {
    if (!_characterController.IsAlive()) return;
    _nextState = State(state);
    _nextState->PreEnterSetup(preEnterArgs);
}

void StateMachine::ForceInstantStateChange(std::type_index state) {
    _nextState = State(state);
    ApplyScheduledChange();
}

void StateMachine::PhysicsStep(float delta) {
    if (_currentState) _currentState->OnPhysicsStep(delta);
    ApplyScheduledChange();
}

void StateMachine::ApplyScheduledChange() {
    if (!_nextState) return;
    auto previous = std::move(_currentState);
    _currentState = std::move(_nextState);
    _nextState = nullptr;
    if (previous) previous->OnExit();
    _currentState->OnEnter();
    std::optional<std::type_index> previousType;
    if (previous) previousType = previous->Type();
    engine::Forget(_eventBus->Dispatch(Gameplay::Events::StateChangedEvent(
        std::static_pointer_cast<CharacterController>(_characterController.shared_from_this()), previousType, _currentState->Type())));
    // A state left behind by Initialize goes with its last exit.
    if (previous && State(*previousType) != previous) previous->Dispose();
}

void StateMachine::Dispose() {
    _currentState = nullptr;
    _nextState = nullptr;
    for (auto& [type, state] : _statesDictionary) state->Dispose();
}

} // namespace Tumblewick::CharacterMovement
