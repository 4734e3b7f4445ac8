#pragma once
#include "framework/core/EventBus/IEvent.h"

namespace Tumblewick::Gameplay::Events {

// The rocket stopped, after a hit or not.
struct RocketStoppedEvent : Hearthkit::EventBus::IEvent {
    bool WithCollision{};
    bool IsHoleCollision{};
    RocketStoppedEvent() = default;
    RocketStoppedEvent(bool withCollision, bool isHoleCollision) : WithCollision(withCollision), IsHoleCollision(isHoleCollision) {}
};

} // namespace Tumblewick::Gameplay::Events
