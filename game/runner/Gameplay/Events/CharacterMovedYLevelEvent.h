#pragma once
#include "engine/content/Fields.h"
#include "framework/core/EventBus/IEvent.h"

namespace Tumblewick::Gameplay::Events {

// The hero's height level, sent on every level update (also unchanged ones).
struct CharacterMovedYLevelEvent : Hearthkit::EventBus::IEvent {
    int NewYLevel{};
    CharacterMovedYLevelEvent() = default;
    explicit CharacterMovedYLevelEvent(int newYLevel) : NewYLevel(newYLevel) {}
    static void Describe(engine::content::Fields<CharacterMovedYLevelEvent>& fields) {
        fields.Field("NewYLevel", &CharacterMovedYLevelEvent::NewYLevel);
    }
};

} // namespace Tumblewick::Gameplay::Events
