/*
 * Resolves a cell's authored data to what a run places, and checks the authored placement. The
 * first call of ObstacleData makes the pick and later calls return it, until ResetObstacleData
 * clears it for a new draw. Validate looks only at the authored fields, so it never triggers a
 * pick.
 */
#include "game/runner/Level/Data/ObstacleDataCell.h"

#include "engine/content/Registration.h"
#include "engine/math/MathCodecs.h"
#include "game/runner/Level/Data/ContentChecks.h"
#include "game/runner/Level/Data/LevelBounds.h"
#include "game/runner/Level/Data/ObstacleData.h"
#include "game/runner/Level/Data/TrackGrid.h"

namespace Tumblewick::Level::Data {

const std::shared_ptr<ObstacleData>& ObstacleDataCell::ObstacleData() {
    // A flag is needed beside the pointer because a group's pick may be null. Testing the pointer
    // alone would draw again on each call and could turn an empty cell into a filled one within
    // the same build.
    if (!_resolved) {
        _runObstacleData = _obstacleData;
        if (auto group = std::dynamic_pointer_cast<ObstacleDataGroup>(_obstacleData)) _runObstacleData = group->GetRandomObstacle();
        _resolved = true;
    }
    // The reference is to the cell's own member, so a later reset changes what its holder sees.
    return _runObstacleData;
}

void ObstacleDataCell::Describe(engine::content::Fields<ObstacleDataCell>& f) {
    f.Field("ZOffset", &ObstacleDataCell::_zOffset);
    f.Field("GridPosition", &ObstacleDataCell::_gridPosition);
    f.Field("ObstacleData", &ObstacleDataCell::_obstacleData);
    f.Field("AttachedCollectables", &ObstacleDataCell::_attachedCollectables);
}

void ObstacleDataCell::Validate(const engine::content::ReadContext& ctx) const {
    if (!_obstacleData) ContentChecks::Fail(ctx, ".ObstacleData", "an obstacle cell needs its obstacle data");
    if (!TrackGrid::IsLane(_gridPosition.X))
        ContentChecks::Fail(ctx, ".GridPosition", "lane " + std::to_string(_gridPosition.X) + " is outside the path");
    if (_gridPosition.Y < TrackGrid::HoleLevel)
        ContentChecks::Fail(ctx, ".GridPosition", "layer " + std::to_string(_gridPosition.Y) + " is below the hole level");
    // Layers count from 0 above the hole level, so with MaxLayers at 16 the highest start is layer
    // 15.
    ContentChecks::CheckRange(ctx, ".GridPosition", "an obstacle's layer", _gridPosition.Y, TrackGrid::HoleLevel,
                              LevelBounds::MaxLayers - 1);
    // A row outside its block is only warned about (by the block); a row beyond any level is refused.
    ContentChecks::CheckRange(ctx, ".GridPosition", "an obstacle's row", _gridPosition.Z, -LevelBounds::MaxRows, LevelBounds::MaxRows);
}

TW_REGISTER_TYPE(ObstacleDataCell);

} // namespace Tumblewick::Level::Data
