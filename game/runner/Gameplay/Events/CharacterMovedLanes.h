#pragma once
#include "engine/content/Fields.h"
#include "framework/core/EventBus/IReferenceEvent.h"

namespace Tumblewick::Gameplay::Events {

// The hero was placed on a lane or changed lane. Shared by every listener of one dispatch.
struct CharacterMovedLanes : Hearthkit::EventBus::IReferenceEvent {
    int NewLane{};
    CharacterMovedLanes() = default;
    explicit CharacterMovedLanes(int newLane) : NewLane(newLane) {}
    static void Describe(engine::content::Fields<CharacterMovedLanes>& fields) {
        fields.Field("NewLane", &CharacterMovedLanes::NewLane);
    }
};

} // namespace Tumblewick::Gameplay::Events
