/*
 * Carries the action of a power-up that has ended. The event shares ownership, so the action stays
 * readable for listeners even once GameActionService has dropped it from its list of active
 * actions.
 */
#pragma once
#include "engine/content/Fields.h"
#include "framework/core/EventBus/IEvent.h"
#include <memory>
#include <utility>

namespace Tumblewick::Level::Data {
class GameActionPowerUps;
}

namespace Tumblewick::Gameplay::Events {

// A power-up stopped (stop, death, finish or quit).
struct PowerUpStoppedEvent : Hearthkit::EventBus::IEvent {
    std::shared_ptr<Level::Data::GameActionPowerUps> GameAction{};
    PowerUpStoppedEvent() = default;
    explicit PowerUpStoppedEvent(std::shared_ptr<Level::Data::GameActionPowerUps> gameAction) : GameAction(std::move(gameAction)) {}
    static void Describe(engine::content::Fields<PowerUpStoppedEvent>& fields);
};

} // namespace Tumblewick::Gameplay::Events
