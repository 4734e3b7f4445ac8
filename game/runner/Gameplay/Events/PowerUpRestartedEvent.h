/*
 * Carries a power-up action to listeners when it is collected while already running. The payload
 * is the same as that of PowerUpCollectedEvent, so only the event type tells a restart from a
 * first start.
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

// A running power-up was collected again.
struct PowerUpRestartedEvent : Hearthkit::EventBus::IEvent {
    std::shared_ptr<Level::Data::GameActionPowerUps> GameAction{};
    PowerUpRestartedEvent() = default;
    explicit PowerUpRestartedEvent(std::shared_ptr<Level::Data::GameActionPowerUps> gameAction) : GameAction(std::move(gameAction)) {}
    static void Describe(engine::content::Fields<PowerUpRestartedEvent>& fields);
};

} // namespace Tumblewick::Gameplay::Events
