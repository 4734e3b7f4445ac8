#pragma once
#include "framework/core/EventBus/IEvent.h"

namespace Tumblewick::Gameplay::Events {

// The hero's height level, sent on every level update (also unchanged ones).
struct CharacterMovedYLevelEvent : Hearthkit::EventBus::IEvent {
    int NewYLevel{};
    CharacterMovedYLevelEvent() = default;
    explicit CharacterMovedYLevelEvent(int newYLevel) : NewYLevel(newYLevel) {}
};

} // namespace Tumblewick::Gameplay::Events
