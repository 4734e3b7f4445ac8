#pragma once
#include "framework/core/EventBus/IEvent.h"

namespace Tumblewick::Gameplay::Events {

// The run's coin count changed.
struct CoinCollectedEvent : Hearthkit::EventBus::IEvent {
};

} // namespace Tumblewick::Gameplay::Events
