#pragma once
#include "framework/core/EventBus/IEvent.h"

namespace Tumblewick::Gameplay::Events {

// The gloves started (or were unpaused).
struct PunchOMaticCollectedEvent : Hearthkit::EventBus::IEvent {
};

} // namespace Tumblewick::Gameplay::Events
