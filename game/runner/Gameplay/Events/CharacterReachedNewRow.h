#pragma once
#include "framework/core/EventBus/IEvent.h"

namespace Tumblewick::Gameplay::Events {

// The hero reached a new row (and, on a revive, the checkpoint row).
struct CharacterReachedNewRow : Hearthkit::EventBus::IEvent {
    int Z{};
    float CurrentSpeed{};
    CharacterReachedNewRow() = default;
    CharacterReachedNewRow(int z, float currentSpeed) : Z(z), CurrentSpeed(currentSpeed) {}
};

} // namespace Tumblewick::Gameplay::Events
