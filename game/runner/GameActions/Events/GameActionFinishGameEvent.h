#pragma once
#include "framework/core/EventBus/IEvent.h"

namespace Tumblewick::GameActions {

// Running game actions get their finish call.
struct GameActionFinishGameEvent : Hearthkit::EventBus::IEvent {
};

} // namespace Tumblewick::GameActions
