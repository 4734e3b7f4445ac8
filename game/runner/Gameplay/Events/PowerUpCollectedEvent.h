/*
 * Tells listeners which power-up action has started. The event shares ownership of the action, so
 * a listener that copies the pointer can use it after the dispatch; a default-made event holds
 * null.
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

// A power-up started.
struct PowerUpCollectedEvent : Hearthkit::EventBus::IEvent {
    std::shared_ptr<Level::Data::GameActionPowerUps> GameAction{};
    PowerUpCollectedEvent() = default;
    explicit PowerUpCollectedEvent(std::shared_ptr<Level::Data::GameActionPowerUps> gameAction) : GameAction(std::move(gameAction)) {}
    static void Describe(engine::content::Fields<PowerUpCollectedEvent>& fields);
};

} // namespace Tumblewick::Gameplay::Events
