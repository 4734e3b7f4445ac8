#pragma once
#include "framework/core/EventBus/IEvent.h"

namespace Tumblewick::Gameplay::Events {

// The player gives up from the pause popup.
struct QuitGameEvent : Hearthkit::EventBus::IEvent {
};

} // namespace Tumblewick::Gameplay::Events
