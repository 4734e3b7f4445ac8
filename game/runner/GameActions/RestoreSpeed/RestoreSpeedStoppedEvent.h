#pragma once
#include "framework/core/EventBus/IEvent.h"

namespace Tumblewick::GameActions::RestoreSpeed {

// A slow-down ended.
struct RestoreSpeedStoppedEvent : Hearthkit::EventBus::IEvent {
};

} // namespace Tumblewick::GameActions::RestoreSpeed
