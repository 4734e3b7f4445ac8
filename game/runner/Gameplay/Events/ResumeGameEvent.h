#pragma once
#include "framework/core/EventBus/IEvent.h"
#include <string>
#include <utility>

namespace Tumblewick::Gameplay::Events {

// The run goes on after a revive; ReviveSource is "ad" or "free".
struct ResumeGameEvent : Hearthkit::EventBus::IEvent {
    std::string ReviveSource{};
    ResumeGameEvent() = default;
    explicit ResumeGameEvent(std::string reviveSource) : ReviveSource(std::move(reviveSource)) {}
};

} // namespace Tumblewick::Gameplay::Events
