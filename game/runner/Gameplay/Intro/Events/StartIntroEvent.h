#pragma once
#include "framework/core/EventBus/IEvent.h"

namespace Tumblewick::Gameplay::Intro::Events {

// The player starts a level.
struct StartIntroEvent : Hearthkit::EventBus::IEvent {
};

} // namespace Tumblewick::Gameplay::Intro::Events
