#pragma once
#include "framework/core/EventBus/IEvent.h"

namespace Tumblewick::Gameplay::Events {

// The run starts, at the end of the intro cutscene.
struct StartGameEvent : Hearthkit::EventBus::IEvent {
};

} // namespace Tumblewick::Gameplay::Events
