#include "game/runner/Level/Data/LevelData.h"

#include "engine/content/Serialization.h"
#include "game/runner/Level/Data/ContentChecks.h"
#include "game/runner/Level/Data/LevelCollection.h"

namespace Tumblewick::Level::Data {

void LevelData::Describe(engine::content::Fields<LevelData>& f) {
    f.Base<::Tumblewick::Data::TumblewickDataAsset>();
    f.Field("GoalType", &LevelData::_goalType);
    f.Field("SegmentsSortMode", &LevelData::_segmentsSortMode);
    f.Field("CurveDirection", &LevelData::_curveDirection);
    f.Field("NodesPrerequisites", &LevelData::_nodesPrerequisites);
    f.Field("ReachEndTotalDistance", &LevelData::_reachEndTotalDistance);
    f.Field("SegmentsEligible", &LevelData::_segmentsEligible);
}

void LevelData::Validate(const engine::content::ReadContext& ctx) const {
    for (std::size_t i = 0; i < _segmentsEligible.size(); ++i)
        if (!_segmentsEligible[i]) ContentChecks::Fail(ctx, ContentChecks::IndexPath("SegmentsEligible", i), "a segment is empty");
    // Every segment has a block of at least one row, so a slot that some segment fits builds rows.
    for (const auto& slot : _nodesPrerequisites)
        for (const auto& segment : _segmentsEligible)
            if (segment->Fits(slot.Difficulty(), slot.Speed())) return;
    ContentChecks::Fail(ctx, ".NodesPrerequisites", "no slot of the level is filled by any of its segments, so it builds no row");
}

TW_REGISTER_TYPE(LevelData);
TW_REGISTER_TYPE(LevelCollection);

} // namespace Tumblewick::Level::Data
