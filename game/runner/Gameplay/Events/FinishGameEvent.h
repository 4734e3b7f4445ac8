#pragma once
#include "framework/core/EventBus/IEvent.h"

namespace Tumblewick::Gameplay::Events {

// The level is won, after the end cutscene.
struct FinishGameEvent : Hearthkit::EventBus::IEvent {
};

} // namespace Tumblewick::Gameplay::Events
