/*
 * Describes a checkpoint by its one Position field and refuses, by throwing, a lane off the path
 * or a layer or row beyond the level's limits.
 */
#include "game/runner/Level/Data/CheckpointData.h"

#include "engine/content/Registration.h"
#include "engine/math/MathCodecs.h"
#include "game/runner/Level/Data/ContentChecks.h"
#include "game/runner/Level/Data/LevelBounds.h"
#include "game/runner/Level/Data/TrackGrid.h"

namespace Tumblewick::Level::Data {

void CheckpointData::Describe(engine::content::Fields<CheckpointData>& f) { f.Field("Position", &CheckpointData::Position); }

void CheckpointData::Validate(const engine::content::ReadContext& ctx) const {
    if (!TrackGrid::IsLane(Position.X)) ContentChecks::Fail(ctx, ".Position", "lane " + std::to_string(Position.X) + " is outside the path");
    if (Position.Y < TrackGrid::HoleLevel)
        ContentChecks::Fail(ctx, ".Position", "layer " + std::to_string(Position.Y) + " is below the hole level");
    // The test above has already thrown for a layer that is too low, so only the upper limit can
    // still fail here.
    ContentChecks::CheckRange(ctx, ".Position", "a checkpoint's layer", Position.Y, TrackGrid::HoleLevel, LevelBounds::MaxLayers - 1);
    // Negative rows pass, down to -MaxRows; the length of the block is not known here, so the row
    // is not compared with it.
    ContentChecks::CheckRange(ctx, ".Position", "a checkpoint's row", Position.Z, -LevelBounds::MaxRows, LevelBounds::MaxRows);
}

TW_REGISTER_TYPE(CheckpointData);

} // namespace Tumblewick::Level::Data
