#pragma once
#include "framework/core/EventBus/IReferenceEvent.h"

namespace Tumblewick::Gameplay::Events {

// The hero was placed on a lane or changed lane. Shared by every listener of one dispatch.
struct CharacterMovedLanes : Hearthkit::EventBus::IReferenceEvent {
    int NewLane{};
    CharacterMovedLanes() = default;
    explicit CharacterMovedLanes(int newLane) : NewLane(newLane) {}
};

} // namespace Tumblewick::Gameplay::Events
