/*
 * Tells listeners which power-up gained a level; it carries only the id, not the new level.
 */
#pragma once
#include <string>

#include "engine/content/Fields.h"
#include "framework/core/EventBus/IEvent.h"

namespace Tumblewick::Powerup::Events {

// A power-up was upgraded by one level.
struct PowerupUpgradedEvent : Hearthkit::EventBus::IEvent {
    std::string PowerupId;
    PowerupUpgradedEvent() = default;
    // Taken by value and moved, so a temporary string is not copied.
    explicit PowerupUpgradedEvent(std::string powerupId) : PowerupId(std::move(powerupId)) {}
    static void Describe(engine::content::Fields<PowerupUpgradedEvent>& fields) {
        fields.Field("PowerupId", &PowerupUpgradedEvent::PowerupId);
    }
};

} // namespace Tumblewick::Powerup::Events
