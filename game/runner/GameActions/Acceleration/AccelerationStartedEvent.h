/*
 * Carries the figures of a speed-up from GameActionAcceleration to listeners on the event bus, and
 * describes its fields by name for the content system.
 */
#pragma once
#include "engine/content/Fields.h"
#include "framework/core/EventBus/IEvent.h"
#include "game/runner/GameActions/Acceleration/StartingSpeed.h"

namespace Tumblewick::GameActions::Acceleration {

// A speed-up starts; TimeToReachMaxSpeed in seconds.
struct AccelerationStartedEvent : Hearthkit::EventBus::IEvent {
    // Qualified with its namespace because the member has the same name as its type. The empty
    // braces give Zero.
    Acceleration::StartingSpeed StartingSpeed{};
    float MaxSpeed{};
    float TimeToReachMaxSpeed{};
    AccelerationStartedEvent() = default;
    // The last argument is a duration, which the sender takes from its end condition time.
    AccelerationStartedEvent(Acceleration::StartingSpeed startingSpeed, float maxSpeed, float timeToReachMaxSpeed) : StartingSpeed(startingSpeed), MaxSpeed(maxSpeed), TimeToReachMaxSpeed(timeToReachMaxSpeed) {}
    static void Describe(engine::content::Fields<AccelerationStartedEvent>& fields) {
        fields.Field("StartingSpeed", &AccelerationStartedEvent::StartingSpeed);
        fields.Field("MaxSpeed", &AccelerationStartedEvent::MaxSpeed);
        fields.Field("TimeToReachMaxSpeed", &AccelerationStartedEvent::TimeToReachMaxSpeed);
    }
};

} // namespace Tumblewick::GameActions::Acceleration
