/*
 * Carries the identity of the cutscene about to play, with its one field described for the content
 * system.
 */
#pragma once
#include "engine/content/Fields.h"
#include "framework/core/EventBus/IEvent.h"
#include "game/services/Cutscene/CutsceneNames.h"

namespace Tumblewick::Cutscene::Events {

// A cutscene's play starts, before its controller plays it.
struct CutsceneStartedEvent : Hearthkit::EventBus::IEvent {
    // Value-initialized to 0, which is Intro, so a default-built event cannot be told from one for
    // Intro.
    CutsceneNames CutsceneName{};
    CutsceneStartedEvent() = default;
    explicit CutsceneStartedEvent(CutsceneNames cutsceneName) : CutsceneName(cutsceneName) {}
    static void Describe(engine::content::Fields<CutsceneStartedEvent>& fields) {
        fields.Field("CutsceneName", &CutsceneStartedEvent::CutsceneName);
    }
};

} // namespace Tumblewick::Cutscene::Events
