/*
 * Maps a block's authored fields to its members, after those of its base asset, and checks the
 * values. Sizes out of range, empty entries and bad collectable indexes throw and end the check at
 * the first fault, while an obstacle row outside the block is only logged. Pipe settings are
 * looked at only when the block uses them.
 */
#include "game/runner/Level/Data/BlockData.h"

#include "engine/content/Registration.h"
#include "game/runner/Level/Data/ContentChecks.h"
#include "game/runner/Level/Data/LevelBounds.h"
#include "game/runner/Level/Data/ObstacleData.h"
#include "game/runner/Level/Data/TrackGrid.h"

namespace Tumblewick::Level::Data {

void BlockData::Describe(engine::content::Fields<BlockData>& f) {
    f.Base<::Tumblewick::Data::TumblewickDataAsset>();
    f.Field("Id", &BlockData::_id);
    f.Field("Difficulty", &BlockData::_difficulty);
    f.Field("EnvironmentAssetAddress", &BlockData::_environmentAssetAddress);
    f.Field("LayersCount", &BlockData::_layersCount);
    f.Field("Length", &BlockData::_length);
    f.Field("MirrorMode", &BlockData::_mirrorMode);
    f.Field("Obstacles", &BlockData::_obstacles);
    f.Field("Collectables", &BlockData::_collectables);
    f.Field("Checkpoints", &BlockData::_checkpoints);
    f.Field("TriggerableActions", &BlockData::_triggerableActions);
    f.Field("IsHighwayPipeBlock", &BlockData::_isHighwayPipeBlock);
    f.Field("HighwayPipeSettings", &BlockData::_highwayPipeSettings);
    f.Field("SecondSpinEnabled", &BlockData::_secondSpinEnabled);
    f.Field("HighwayPipeSettings2", &BlockData::_highwayPipeSettings2);
}

void BlockData::Validate(const engine::content::ReadContext& ctx) const {
    namespace C = ContentChecks;
    // Both sizes are checked ahead of the cells, so the row test below compares against a length
    // of at least 1.
    C::CheckRange(ctx, ".Length", "a block's length in rows", _length, 1, LevelBounds::MaxRows);
    C::CheckRange(ctx, ".LayersCount", "a block's layer count", _layersCount, 1, LevelBounds::MaxLayers);
    for (std::size_t i = 0; i < _obstacles.size(); ++i) {
        const ObstacleDataCell* cell = _obstacles[i].get();
        // Fail throws, so the uses of cell below are reached only with a cell.
        if (!cell) C::Fail(ctx, C::IndexPath("Obstacles", i), "an obstacle cell is empty");
        const auto& attached = cell->AttachedCollectables();
        // An attached index counts into this block's own collectables: with 3 of them, 0 to 2
        // pass, while -1 and 3 fail.
        for (std::size_t j = 0; j < attached.size(); ++j)
            if (attached[j] < 0 || attached[j] >= static_cast<int>(_collectables.size()))
                C::Fail(ctx, C::IndexPath("Obstacles", i) + C::IndexPath("AttachedCollectables", j),
                        "collectable index " + std::to_string(attached[j]) + " is outside the block's collectables");
        const int row = cell->SegmentGridPosition().Z;
        // Rows count from 0, so a block of length 10 holds rows 0 to 9; a cell at row 10 gets a
        // warning and stays in the block.
        if (row < 0 || row >= _length)
            C::Warn(ctx, C::IndexPath("Obstacles", i) + ".GridPosition",
                    "row " + std::to_string(row) + " is outside the block's " + std::to_string(_length) + " rows");
    }
    for (std::size_t i = 0; i < _collectables.size(); ++i)
        if (!_collectables[i]) C::Fail(ctx, C::IndexPath("Collectables", i), "a collectable placement is empty");
    if (_isHighwayPipeBlock) {
        _highwayPipeSettings.CheckInUse(ctx, ".HighwayPipeSettings", TrackGrid::PathWidth);
        if (_secondSpinEnabled) _highwayPipeSettings2.CheckInUse(ctx, ".HighwayPipeSettings2", TrackGrid::PathWidth);
    }
}

TW_REGISTER_TYPE(BlockData);

} // namespace Tumblewick::Level::Data
