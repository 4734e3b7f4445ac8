/*
 * Tells listeners that the rocket has ended and how, through two flags set by the sender. Nothing
 * here ties IsHoleCollision to WithCollision, so the sender must keep them consistent; a
 * default-made event has both false.
 */
#pragma once
#include "engine/content/Fields.h"
#include "framework/core/EventBus/IEvent.h"

namespace Tumblewick::Gameplay::Events {

// The rocket stopped, after a hit or not.
struct RocketStoppedEvent : Hearthkit::EventBus::IEvent {
    bool WithCollision{};
    bool IsHoleCollision{};
    RocketStoppedEvent() = default;
    RocketStoppedEvent(bool withCollision, bool isHoleCollision) : WithCollision(withCollision), IsHoleCollision(isHoleCollision) {}
    static void Describe(engine::content::Fields<RocketStoppedEvent>& fields) {
        fields.Field("WithCollision", &RocketStoppedEvent::WithCollision);
        fields.Field("IsHoleCollision", &RocketStoppedEvent::IsHoleCollision);
    }
};

} // namespace Tumblewick::Gameplay::Events
