#pragma once
#include "framework/core/EventBus/IEvent.h"

namespace Tumblewick::GameActions {

// A game action added, removed or cleared its tags.
struct GameActionTagChangedEvent : Hearthkit::EventBus::IEvent {
};

} // namespace Tumblewick::GameActions
