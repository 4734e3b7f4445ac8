/*
 * Carries the duration and the starting point of a slow-down from GameActionRestoreSpeed to the
 * event's listeners, with both fields described by name.
 */
#pragma once
#include "engine/content/Fields.h"
#include "framework/core/EventBus/IEvent.h"
#include "game/runner/GameActions/RestoreSpeed/StartingSpeed.h"

namespace Tumblewick::GameActions::RestoreSpeed {

// A slow-down back to the segment speed starts; TimeToRestoreSpeed in seconds.
struct RestoreSpeedStartedEvent : Hearthkit::EventBus::IEvent {
    float TimeToRestoreSpeed{};
    // The member has the same name as its enum, hence the RestoreSpeed:: qualifier on the type
    // here and in the constructor.
    RestoreSpeed::StartingSpeed StartingSpeed{};
    // Gives 0 seconds and StartingSpeed::Zero, since both fields are value-initialised.
    RestoreSpeedStartedEvent() = default;
    RestoreSpeedStartedEvent(float timeToRestoreSpeed, RestoreSpeed::StartingSpeed startingSpeed) : TimeToRestoreSpeed(timeToRestoreSpeed), StartingSpeed(startingSpeed) {}
    static void Describe(engine::content::Fields<RestoreSpeedStartedEvent>& fields) {
        fields.Field("TimeToRestoreSpeed", &RestoreSpeedStartedEvent::TimeToRestoreSpeed);
        fields.Field("StartingSpeed", &RestoreSpeedStartedEvent::StartingSpeed);
    }
};

} // namespace Tumblewick::GameActions::RestoreSpeed
