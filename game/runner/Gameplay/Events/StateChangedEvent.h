/*
 * Tells listeners which controller changed state, and from which state type to which. The states
 * travel as type_index values, so the event keeps no state object alive, while it does share
 * ownership of the controller.
 */
#pragma once
#include "engine/content/Fields.h"
#include "framework/core/EventBus/IEvent.h"
#include <memory>
#include <optional>
#include <typeindex>
#include <utility>

namespace Tumblewick::CharacterMovement {
class CharacterController;
}

namespace Tumblewick::Gameplay::Events {

// A movement state machine changed state; PreviousState is none for the first state.
struct StateChangedEvent : Hearthkit::EventBus::IEvent {
    std::shared_ptr<CharacterMovement::CharacterController> CharacterController{};
    std::optional<std::type_index> PreviousState{};
    // std::type_index has no default constructor, so this event cannot be default-made and needs
    // its new state up front.
    std::type_index NewState;
    StateChangedEvent(std::shared_ptr<CharacterMovement::CharacterController> characterController, std::optional<std::type_index> previousState, std::type_index newState) : CharacterController(std::move(characterController)), PreviousState(std::move(previousState)), NewState(newState) {}
    static void Describe(engine::content::Fields<StateChangedEvent>& fields);
};

} // namespace Tumblewick::Gameplay::Events
