/*
 * Tells listeners on the event bus whether the hero is to be shown or hidden after a toggle,
 * carrying the new state rather than the change.
 */
#pragma once
#include "engine/content/Fields.h"
#include "framework/core/EventBus/IEvent.h"

namespace Tumblewick::GameActions::Blinking {

// A blinking toggle: the hero is shown or hidden.
struct BlinkingOnIntervalStartedEvent : Hearthkit::EventBus::IEvent {
    bool IsVisible{};
    BlinkingOnIntervalStartedEvent() = default;
    explicit BlinkingOnIntervalStartedEvent(bool isVisible) : IsVisible(isVisible) {}
    static void Describe(engine::content::Fields<BlinkingOnIntervalStartedEvent>& fields) {
        fields.Field("IsVisible", &BlinkingOnIntervalStartedEvent::IsVisible);
    }
};

} // namespace Tumblewick::GameActions::Blinking
