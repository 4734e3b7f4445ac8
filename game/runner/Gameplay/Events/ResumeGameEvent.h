#pragma once
#include "engine/content/Fields.h"
#include "framework/core/EventBus/IEvent.h"
#include <string>
#include <utility>

namespace Tumblewick::Gameplay::Events {

// The run goes on after a revive; ReviveSource is "ad" or "free".
struct ResumeGameEvent : Hearthkit::EventBus::IEvent {
    std::string ReviveSource{};
    ResumeGameEvent() = default;
    explicit ResumeGameEvent(std::string reviveSource) : ReviveSource(std::move(reviveSource)) {}
    static void Describe(engine::content::Fields<ResumeGameEvent>& fields) {
        fields.Field("ReviveSource", &ResumeGameEvent::ReviveSource);
    }
};

} // namespace Tumblewick::Gameplay::Events
