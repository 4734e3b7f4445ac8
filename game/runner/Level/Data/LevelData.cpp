#include "game/runner/Level/Data/LevelData.h"

#include <algorithm>
#include <cstdint>

#include <fmt/format.h>

#include "engine/content/Registration.h"
#include "game/runner/Level/Data/ContentChecks.h"
#include "game/runner/Level/Data/LevelBounds.h"
#include "game/runner/Level/Data/LevelCollection.h"
#include "game/runner/Level/Data/ObstacleData.h"

namespace Tumblewick::Level::Data {

namespace {

namespace C = ContentChecks;

// Obstacles and collectables that the segment places.
std::int64_t Placements(const SegmentData& segment) {
    std::int64_t count = 0;
    for (const auto& block : segment.BlocksData())
        count += static_cast<std::int64_t>(block->Obstacles().size() + block->Collectables().size());
    return count;
}

// What a cell may place: its data, or each member of its group.
template <class Visit>
void ForEachCandidate(const std::shared_ptr<ObstacleData>& data, Visit&& visit) {
    if (const auto group = std::dynamic_pointer_cast<ObstacleDataGroup>(data)) {
        if (group->ObstacleDataList().Items)
            for (const auto& item : *group->ObstacleDataList().Items)
                if (item.Item) visit(*item.Item);
        return;
    }
    if (data) visit(*data);
}

// Every obstacle of the segment's blocks keeps to its block: its layers to the block's layers (so
// to the level's collision grid, whatever else the level places) and, when it starts inside the
// block, its rows to the block's rows (a start outside the block is only warned about by the block).
void CheckObstaclesKeepToTheirBlocks(const engine::content::ReadContext& ctx, const SegmentData& segment, std::size_t index) {
    const auto& blocks = segment.BlocksData();
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        const BlockData& block = *blocks[b];
        for (std::size_t o = 0; o < block.Obstacles().size(); ++o) {
            const auto at = block.Obstacles()[o]->SegmentGridPosition();
            ForEachCandidate(block.Obstacles()[o]->AuthoredObstacleData(), [&](const ObstacleData& data) {
                const auto fail = [&](const std::string& problem) {
                    C::Fail(ctx, C::IndexPath("SegmentsEligible", index),
                            fmt::format("segment '{}', block '{}' (BlocksData[{}]), obstacle '{}' (Obstacles[{}]): {}", segment.Name(),
                                        block.Id(), b, data.Id(), o, problem));
                };
                const std::int64_t top = static_cast<std::int64_t>(at.Y) + data.Height() - 1;
                if (top >= block.LayersCount())
                    fail(fmt::format("its {} layers from layer {} reach layer {}, above the block's {} layers (the top one is layer {})",
                                     data.Height(), at.Y, top, block.LayersCount(), block.LayersCount() - 1));
                const std::int64_t last = static_cast<std::int64_t>(at.Z) + data.Size() - 1;
                if (at.Z >= 0 && at.Z < block.Length() && last >= block.Length())
                    fail(fmt::format("its {} rows from row {} reach row {}, past the block's {} rows", data.Size(), at.Z, last,
                                     block.Length()));
            });
        }
    }
}

} // namespace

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
        if (!_segmentsEligible[i]) C::Fail(ctx, C::IndexPath("SegmentsEligible", i), "a segment is empty");
    C::CheckRange(ctx, ".NodesPrerequisites", "a level's slot count", static_cast<long long>(_nodesPrerequisites.size()), 1,
                  LevelBounds::MaxSlots);
    C::CheckRange(ctx, ".SegmentsEligible", "a level's segment count", static_cast<long long>(_segmentsEligible.size()), 1,
                  LevelBounds::MaxSegments);
    C::CheckRange(ctx, ".ReachEndTotalDistance", "a level's goal distance in rows", _reachEndTotalDistance, 0, LevelBounds::MaxRows);
    for (std::size_t i = 0; i < _segmentsEligible.size(); ++i) CheckObstaclesKeepToTheirBlocks(ctx, *_segmentsEligible[i], i);

    // Every slot may get any segment that fits it (a used one repeats when no fresh one fits), so
    // the level builds at most the sum of each slot's longest and fullest fit.
    std::int64_t rows = 0;
    std::int64_t placements = 0;
    bool anyFits = false;
    for (const auto& slot : _nodesPrerequisites) {
        std::int64_t slotRows = 0;
        std::int64_t slotPlacements = 0;
        for (const auto& segment : _segmentsEligible)
            if (segment->Fits(slot.Difficulty(), slot.Speed())) {
                anyFits = true;
                slotRows = std::max(slotRows, segment->Length());
                slotPlacements = std::max(slotPlacements, Placements(*segment));
            }
        rows += slotRows;
        placements += slotPlacements;
    }
    // Every segment has a block of at least one row, so a slot that some segment fits builds rows.
    if (!anyFits) C::Fail(ctx, ".NodesPrerequisites", "no slot of the level is filled by any of its segments, so it builds no row");
    if (rows > LevelBounds::MaxRows)
        C::Fail(ctx, ".NodesPrerequisites",
                fmt::format("the level's slots may build up to {} rows, more than the {} a level may have", rows, LevelBounds::MaxRows));
    if (placements > LevelBounds::MaxPlacements)
        C::Fail(ctx, ".NodesPrerequisites",
                fmt::format("the level's slots may place up to {} obstacles and collectables, more than the {} a level may have",
                            placements, LevelBounds::MaxPlacements));
}

TW_REGISTER_TYPE(LevelData);
TW_REGISTER_TYPE(LevelCollection);

} // namespace Tumblewick::Level::Data
