#pragma once
#include "engine/content/Fields.h"
#include "framework/core/EventBus/IReferenceEvent.h"

namespace Tumblewick::Pause::Events {

// The game was paused (time scale 0) or resumed. Shared by every listener of one dispatch.
struct PauseGameEvent : Hearthkit::EventBus::IReferenceEvent {
    bool IsGamePaused{};
    PauseGameEvent() = default;
    explicit PauseGameEvent(bool isGamePaused) : IsGamePaused(isGamePaused) {}
    static void Describe(engine::content::Fields<PauseGameEvent>& fields) {
        fields.Field("IsGamePaused", &PauseGameEvent::IsGamePaused);
    }
};

} // namespace Tumblewick::Pause::Events
