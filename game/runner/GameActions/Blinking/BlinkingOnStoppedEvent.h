#pragma once
#include "framework/core/EventBus/IEvent.h"

namespace Tumblewick::GameActions::Blinking {

// Blinking stopped.
struct BlinkingOnStoppedEvent : Hearthkit::EventBus::IEvent {
};

} // namespace Tumblewick::GameActions::Blinking
