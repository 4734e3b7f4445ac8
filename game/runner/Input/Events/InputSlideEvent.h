#pragma once
#include "engine/content/Fields.h"
#include "framework/core/EventBus/IReferenceEvent.h"

namespace Tumblewick::Input::Events {

// A slide input. An earlier listener may set Blocked; later listeners then ignore it. Shared by every listener of one dispatch.
struct InputSlideEvent : Hearthkit::EventBus::IReferenceEvent {
    bool Blocked{false};
    InputSlideEvent() = default;
    explicit InputSlideEvent(bool blocked) : Blocked(blocked) {}
    static void Describe(engine::content::Fields<InputSlideEvent>& fields) {
        fields.Field("Blocked", &InputSlideEvent::Blocked);
    }
};

} // namespace Tumblewick::Input::Events
