#pragma once
#include "framework/core/EventBus/IReferenceEvent.h"

namespace Tumblewick::Gameplay::Events {

// The hero's speed changed. Shared by every listener of one dispatch.
struct CharacterChangedSpeed : Hearthkit::EventBus::IReferenceEvent {
    float CurrentCharacterZ{};
    float NewSpeed{};
    CharacterChangedSpeed() = default;
    CharacterChangedSpeed(float currentCharacterZ, float newSpeed) : CurrentCharacterZ(currentCharacterZ), NewSpeed(newSpeed) {}
};

} // namespace Tumblewick::Gameplay::Events
