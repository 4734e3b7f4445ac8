#pragma once
#include "engine/content/Fields.h"
#include "framework/core/EventBus/IEvent.h"

namespace Tumblewick::Gameplay::Events {

// The hero reached a new row (and, on a revive, the checkpoint row).
struct CharacterReachedNewRow : Hearthkit::EventBus::IEvent {
    int Z{};
    float CurrentSpeed{};
    CharacterReachedNewRow() = default;
    CharacterReachedNewRow(int z, float currentSpeed) : Z(z), CurrentSpeed(currentSpeed) {}
    static void Describe(engine::content::Fields<CharacterReachedNewRow>& fields) {
        fields.Field("Z", &CharacterReachedNewRow::Z);
        fields.Field("CurrentSpeed", &CharacterReachedNewRow::CurrentSpeed);
    }
};

} // namespace Tumblewick::Gameplay::Events
