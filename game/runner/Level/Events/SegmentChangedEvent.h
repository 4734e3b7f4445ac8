#pragma once
#include "engine/content/Fields.h"
#include "framework/core/EventBus/IReferenceEvent.h"
#include <memory>
#include <utility>

namespace Tumblewick::Level::Data {
class SegmentData;
}

namespace Tumblewick {

// The hero entered another segment; PreviousSegmentData is none after a segment reset. Shared by every listener of one dispatch.
struct SegmentChangedEvent : Hearthkit::EventBus::IReferenceEvent {
    std::shared_ptr<Level::Data::SegmentData> NewSegmentData{};
    std::shared_ptr<Level::Data::SegmentData> PreviousSegmentData{};
    SegmentChangedEvent() = default;
    SegmentChangedEvent(std::shared_ptr<Level::Data::SegmentData> newSegmentData, std::shared_ptr<Level::Data::SegmentData> previousSegmentData) : NewSegmentData(std::move(newSegmentData)), PreviousSegmentData(std::move(previousSegmentData)) {}
    static void Describe(engine::content::Fields<SegmentChangedEvent>& fields);
};

} // namespace Tumblewick
