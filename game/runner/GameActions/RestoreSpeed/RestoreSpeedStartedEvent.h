#pragma once
#include "framework/core/EventBus/IEvent.h"
#include "game/runner/GameActions/RestoreSpeed/StartingSpeed.h"

namespace Tumblewick::GameActions::RestoreSpeed {

// A slow-down back to the segment speed starts; TimeToRestoreSpeed in seconds.
struct RestoreSpeedStartedEvent : Hearthkit::EventBus::IEvent {
    float TimeToRestoreSpeed{};
    RestoreSpeed::StartingSpeed StartingSpeed{};
    RestoreSpeedStartedEvent() = default;
    RestoreSpeedStartedEvent(float timeToRestoreSpeed, RestoreSpeed::StartingSpeed startingSpeed) : TimeToRestoreSpeed(timeToRestoreSpeed), StartingSpeed(startingSpeed) {}
};

} // namespace Tumblewick::GameActions::RestoreSpeed
