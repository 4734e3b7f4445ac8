#pragma once
#include "framework/core/EventBus/IEvent.h"

namespace Tumblewick::Gameplay::Intro::Events {

// The hero reached the level's length.
struct StartOutroEvent : Hearthkit::EventBus::IEvent {
};

} // namespace Tumblewick::Gameplay::Intro::Events
