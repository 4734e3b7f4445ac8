#pragma once
#include "framework/core/EventBus/IEvent.h"
#include "game/runner/GameActions/Acceleration/StartingSpeed.h"

namespace Tumblewick::GameActions::Acceleration {

// A speed-up starts; TimeToReachMaxSpeed in seconds.
struct AccelerationStartedEvent : Hearthkit::EventBus::IEvent {
    Acceleration::StartingSpeed StartingSpeed{};
    float MaxSpeed{};
    float TimeToReachMaxSpeed{};
    AccelerationStartedEvent() = default;
    AccelerationStartedEvent(Acceleration::StartingSpeed startingSpeed, float maxSpeed, float timeToReachMaxSpeed) : StartingSpeed(startingSpeed), MaxSpeed(maxSpeed), TimeToReachMaxSpeed(timeToReachMaxSpeed) {}
};

} // namespace Tumblewick::GameActions::Acceleration
