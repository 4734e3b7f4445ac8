#pragma once
#include "engine/content/Fields.h"
#include "framework/core/EventBus/IReferenceEvent.h"

namespace Tumblewick::Input::Events {

// A jump input. An earlier listener may set Blocked; later listeners then ignore it. Shared by every listener of one dispatch.
struct InputJumpEvent : Hearthkit::EventBus::IReferenceEvent {
    bool Blocked{false};
    InputJumpEvent() = default;
    explicit InputJumpEvent(bool blocked) : Blocked(blocked) {}
    static void Describe(engine::content::Fields<InputJumpEvent>& fields) {
        fields.Field("Blocked", &InputJumpEvent::Blocked);
    }
};

} // namespace Tumblewick::Input::Events
