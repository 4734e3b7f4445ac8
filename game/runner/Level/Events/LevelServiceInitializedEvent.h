#pragma once
#include "framework/core/EventBus/IEvent.h"

namespace Tumblewick::Level::Events {

// The level is built; the level service awaits its listeners.
struct LevelServiceInitializedEvent : Hearthkit::EventBus::IEvent {
};

} // namespace Tumblewick::Level::Events
