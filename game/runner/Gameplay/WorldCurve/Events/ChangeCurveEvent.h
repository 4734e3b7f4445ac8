/*
 * Carries a request for a new world bend, which WorldCurveService turns into a target size and a
 * way to get there.
 */
#pragma once
#include "engine/content/Fields.h"
#include "framework/core/EventBus/IReferenceEvent.h"
#include "game/runner/Level/Data/Enums.h"

namespace Tumblewick::Gameplay::WorldCurve::Events {

// The world bend changes. Shared by every listener of one dispatch.
struct ChangeCurveEvent : Hearthkit::EventBus::IReferenceEvent {
    // Side asks for a random sideways bend; other values ask for straight, a size of 0.
    Level::Data::CurveTypes CurveType{};
    // False moves through the centre over time.
    bool IsInstantChange{};
    ChangeCurveEvent() = default;
    ChangeCurveEvent(Level::Data::CurveTypes curveType, bool isInstantChange) : CurveType(curveType), IsInstantChange(isInstantChange) {}
    static void Describe(engine::content::Fields<ChangeCurveEvent>& fields) {
        fields.Field("CurveType", &ChangeCurveEvent::CurveType);
        fields.Field("IsInstantChange", &ChangeCurveEvent::IsInstantChange);
    }
};

} // namespace Tumblewick::Gameplay::WorldCurve::Events
