#pragma once
#include "engine/content/Fields.h"
#include "framework/core/EventBus/IEvent.h"
#include "game/services/Cutscene/CutsceneNames.h"

namespace Tumblewick::Cutscene::Events {

// A cutscene's play has ended, after its controller's play completed.
struct CutsceneEndedEvent : Hearthkit::EventBus::IEvent {
    CutsceneNames CutsceneName{};
    CutsceneEndedEvent() = default;
    explicit CutsceneEndedEvent(CutsceneNames cutsceneName) : CutsceneName(cutsceneName) {}
    static void Describe(engine::content::Fields<CutsceneEndedEvent>& fields) {
        fields.Field("CutsceneName", &CutsceneEndedEvent::CutsceneName);
    }
};

} // namespace Tumblewick::Cutscene::Events
