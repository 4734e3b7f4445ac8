/*
 * Carries a level number as an event-bus message; a default-made event holds 0 until the
 * "NewLevel" field or a caller sets it.
 */
#pragma once
#include "engine/content/Fields.h"
#include "framework/core/EventBus/IEvent.h"

namespace Tumblewick::User::Events {

// The player reached a new level.
struct IncreasedLevelEvent : Hearthkit::EventBus::IEvent {
    int NewLevel{};
    IncreasedLevelEvent() = default;
    explicit IncreasedLevelEvent(int newLevel) : NewLevel(newLevel) {}
    static void Describe(engine::content::Fields<IncreasedLevelEvent>& fields) {
        fields.Field("NewLevel", &IncreasedLevelEvent::NewLevel);
    }
};

} // namespace Tumblewick::User::Events
