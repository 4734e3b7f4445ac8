#pragma once
#include "framework/core/EventBus/IEvent.h"

namespace Tumblewick::GameActions::Blinking {

// A blinking toggle: the hero is shown or hidden.
struct BlinkingOnIntervalStartedEvent : Hearthkit::EventBus::IEvent {
    bool IsVisible{};
    BlinkingOnIntervalStartedEvent() = default;
    explicit BlinkingOnIntervalStartedEvent(bool isVisible) : IsVisible(isVisible) {}
};

} // namespace Tumblewick::GameActions::Blinking
