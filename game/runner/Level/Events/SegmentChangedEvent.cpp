/*
 * Names the event's two segments as fields; SegmentData is included because the header only
 * declares it.
 */
#include "game/runner/Level/Events/SegmentChangedEvent.h"

#include "engine/content/FieldCodecs.h"
#include "game/runner/Level/Data/SegmentData.h"

namespace Tumblewick {

void SegmentChangedEvent::Describe(engine::content::Fields<SegmentChangedEvent>& fields) {
    fields.Field("NewSegmentData", &SegmentChangedEvent::NewSegmentData);
    fields.Field("PreviousSegmentData", &SegmentChangedEvent::PreviousSegmentData);
}

} // namespace Tumblewick
