#pragma once
#include "engine/content/Fields.h"
#include "framework/core/EventBus/IReferenceEvent.h"

namespace Tumblewick::Input::Events {

// A lane-change input. An earlier listener may set Blocked; later listeners then ignore it. Shared by every listener of one dispatch.
struct InputMovedEvent : Hearthkit::EventBus::IReferenceEvent {
    bool IsMovingRight{};
    bool Blocked{false};
    InputMovedEvent() = default;
    explicit InputMovedEvent(bool isMovingRight, bool blocked = false) : IsMovingRight(isMovingRight), Blocked(blocked) {}
    static void Describe(engine::content::Fields<InputMovedEvent>& fields) {
        fields.Field("IsMovingRight", &InputMovedEvent::IsMovingRight);
        fields.Field("Blocked", &InputMovedEvent::Blocked);
    }
};

} // namespace Tumblewick::Input::Events
