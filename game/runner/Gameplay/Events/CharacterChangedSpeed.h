/*
 * Carries the hero's z position and new speed to event bus listeners, with both fields described
 * by name. As one object serves the whole dispatch, a listener that writes to it changes what the
 * others read.
 */
#pragma once
#include "engine/content/Fields.h"
#include "framework/core/EventBus/IReferenceEvent.h"

namespace Tumblewick::Gameplay::Events {

// The hero's speed changed. Shared by every listener of one dispatch.
struct CharacterChangedSpeed : Hearthkit::EventBus::IReferenceEvent {
    float CurrentCharacterZ{};
    float NewSpeed{};
    CharacterChangedSpeed() = default;
    CharacterChangedSpeed(float currentCharacterZ, float newSpeed) : CurrentCharacterZ(currentCharacterZ), NewSpeed(newSpeed) {}
    static void Describe(engine::content::Fields<CharacterChangedSpeed>& fields) {
        fields.Field("CurrentCharacterZ", &CharacterChangedSpeed::CurrentCharacterZ);
        fields.Field("NewSpeed", &CharacterChangedSpeed::NewSpeed);
    }
};

} // namespace Tumblewick::Gameplay::Events
