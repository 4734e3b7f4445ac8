#pragma once
#include "framework/core/EventBus/IEvent.h"

namespace Tumblewick::GameActions::Speedbooster {

// A speed booster started.
struct SpeedboosterStartedEvent : Hearthkit::EventBus::IEvent {
};

} // namespace Tumblewick::GameActions::Speedbooster
