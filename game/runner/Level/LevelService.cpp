/*
 * Turns level data into a placed track and then answers row queries about it. A build clears the
 * previous level, picks segments and sums their blocks into MatrixLength and MatrixHeight, sizes
 * the grid and row index from those sums, then places block after block at a running row offset.
 * The segment, speed, block and checkpoint lists are scanned from the front, so they rely on being
 * filled in track order. Placement can suspend at each pool lend, so queries see the whole level
 * only once the build has finished. After that, CheckSegmentChange moves the current segment
 * forward as the caller's row grows.
 */
#include "game/runner/Level/LevelService.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>

#include "engine/base/Exceptions.h"
#include "engine/base/SharedObjects.h"
#include "engine/content/Json.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "framework/core/EventBus/IEventBus.h"
#include "framework/core/Logger/HKLogger.h"
#include "framework/services/Pool/IPoolService.h"
#include "game/data/DataStructures/Utils.h"
#include "game/runner/GameActions/PipeSpinning/GameActionPipeSpinning.h"
#include "game/runner/Level/Data/CollectableData.h"
#include "game/runner/Level/Data/LevelBounds.h"
#include "game/runner/Level/Data/LevelData.h"
#include "game/runner/Level/Data/ObstacleData.h"
#include "game/runner/Level/Data/TrackGrid.h"
#include "game/runner/Level/Data/TriggerData.h"
#include "game/runner/Level/Data/WorldData.h"
#include "game/runner/Level/Events/LevelServiceInitializedEvent.h"
#include "game/runner/Level/Events/SegmentChangedEvent.h"
#include "game/runner/Level/ILevelDataProvider.h"
#include "game/runner/Level/RowListeners.h"
#include "game/runner/Level/Runtime/Collectable.h"
#include "game/runner/Level/Runtime/Environment.h"
#include "game/runner/Level/Runtime/Obstacle.h"

namespace Tumblewick::Level {

using Hearthkit::Logger::HKLogger;
using DataStructures::OffsettedGridPosition;

namespace {

// Reflects a lane across the track's middle. On a track 3 lanes wide, lane 0 becomes 2 and lane 1
// stays. A lane outside the track stays outside it, so callers still need their own range check.
int MirrorLane(int lane, bool mirrored) { return mirrored ? Data::TrackGrid::PathWidth - 1 - lane : lane; }

// Only a starting capacity: a query that gathers more entries still works, but its buffer has to
// grow.
constexpr std::size_t GatheredRoom = 128;

// A block's row plus an authored row within it, refused (not wrapped) when it leaves an int. Loaded
// content keeps both far smaller; this guards data that did not pass the content checks.
int AbsoluteRow(int offset, int row) {
    const std::int64_t absolute = static_cast<std::int64_t>(offset) + row;
    if (absolute < std::numeric_limits<int>::min() || absolute > std::numeric_limits<int>::max())
        throw engine::InvalidOperationException("Row " + std::to_string(row) + " of a block at row " + std::to_string(offset) +
                                                " lies outside any level");
    return static_cast<int>(absolute);
}

} // namespace

// RowListeners is given the member _eventBus, because the parameter has already been moved from.
// This works because _eventBus is declared before _rowListeners, and members are initialized in
// declaration order.
LevelService::LevelService(std::shared_ptr<Data::WorldData> worldData, std::shared_ptr<Hearthkit::Pool::IPoolService> poolService,
                           std::shared_ptr<Hearthkit::EventBus::IEventBus> eventBus, std::shared_ptr<ILevelDataProvider> levelDataProvider)
    : _eventBus(std::move(eventBus)), _levelDataProvider(std::move(levelDataProvider)), _poolService(std::move(poolService)),
      _worldData(std::move(worldData)), _rowListeners(engine::MakeShared<RowListeners>(_eventBus)) {}

// Returns without waiting, so the level may still be incomplete afterwards; GetBuildState tells
// how far it is. The service must be owned by a shared_ptr, or shared_from_this throws.
void LevelService::Construct(std::shared_ptr<engine::GameObject> levelContainer) {
    engine::Forget(BuildAndReport(shared_from_this(), std::move(levelContainer)));
}

// Taking self by value keeps the service alive while the build is suspended, even if its other
// owners let go.
engine::Task<> LevelService::BuildAndReport(std::shared_ptr<LevelService> self, std::shared_ptr<engine::GameObject> levelContainer) {
    // A later build replaces this one's state: only the latest reports.
    const std::uint64_t generation = ++self->_buildGeneration;
    self->_buildState = BuildState::Building;
    self->_buildFailure = nullptr;
    std::exception_ptr failure;
    try {
        auto building = Build(self, std::move(levelContainer));
        co_await building;
    } catch (...) {
        failure = std::current_exception();
    }
    // If Construct ran again while this build was suspended, the counter has moved on. Say this
    // build holds 1 and the counter is now 2: its result, even a failure, is dropped so that it
    // can't overwrite the state of build 2.
    if (generation != self->_buildGeneration) co_return;
    self->_buildFailure = failure;
    self->_buildState = failure ? BuildState::Failed : BuildState::Built;
    if (failure) HKLogger::Error("The level could not be built: " + engine::DescribeException(failure));
}

// Failures reach the awaiting caller as exceptions. This path leaves _buildState, _buildFailure
// and the generation counter alone, so GetBuildState says nothing about it.
engine::Task<> LevelService::ConstructAsync(std::shared_ptr<engine::GameObject> levelContainer) {
    return Build(shared_from_this(), std::move(levelContainer));
}

engine::Task<> LevelService::Build(std::shared_ptr<LevelService> self, std::shared_ptr<engine::GameObject> levelContainer) {
    // Has to come before _levelContainer is replaced: Dispose returns the pooled children of the
    // old container, which it finds through that member.
    self->Dispose();
    self->_levelContainer = levelContainer;
    self->GenerateLevel();
    // GenerateLevel must have run, since it sets both sizes. The extra layer makes room for the
    // shift by one in InstantiateObstacle and UpdateSegmentMatrix: layer y is stored at y + 1, so
    // with MatrixHeight 3 the layers -1 to 2 fit into 0 to 3.
    self->_segmentCollisionMatrix = CollisionGrid(Data::TrackGrid::PathWidth, self->MatrixHeight + 1, self->MatrixLength);
    self->_currentSegmentCollectables.clear();
    self->ClearCollectableIndex();
    // One bucket per row, needed before the first block is placed because IndexCollectable takes
    // its valid row range from this size.
    self->_collectablesByRow.resize(static_cast<std::size_t>(self->MatrixLength));
    self->_rowListeners->Reset(self->MatrixLength);
    // Room for the collectables of a busy stretch, so that the step's gathering does not grow mid-run.
    self->_collectablesGathered.reserve(GatheredRoom);
    self->_triggerableActionsContainers.clear();
    int offset = 0;
    for (std::size_t i = 0; i < self->BlocksToInstantiate.size(); ++i) {
        auto block = self->BlocksToInstantiate[i];
        auto placing = self->InstantiateBlock(block, offset, levelContainer);
        co_await placing;
        // The next block starts on the row after this one. Blocks of 10 and 5 rows start at 0 and
        // 10, and the level end then goes to row 15.
        offset += block->Length();
    }
    auto levelEnd = self->InstantiateLevelEnd(offset);
    co_await levelEnd;
    // Before the listeners run, so the first segment change of the run selects the first segment.
    self->_nextSegmentChangeIndex = -1;
    self->_currentSegment.reset();
    auto initialized = self->_eventBus->Dispatch(Events::LevelServiceInitializedEvent());
    co_await initialized;
    // Set only after the awaited dispatch, so listeners of the event still find IsInitialized
    // false during a first build.
    self->_isInitialized = true;
}

// Plans the track without placing anything. For a slot whose segment has blocks of 10 and 5 rows,
// the block keys become 9 and 14 (last rows, inclusive) and the segment and speed keys 15 (end,
// exclusive). Dispose must have emptied these lists first, because this method only appends to
// them.
void LevelService::GenerateLevel() {
    LevelData = _levelDataProvider->GetCurrentLevelData();
    if (!LevelData) throw engine::InvalidOperationException("There is no level data for the current level");
    _segmentsData = LevelData->SegmentsEligible();
    // Shuffles the service's own vector, so the order inside the level data is untouched. Since
    // GetSegment takes the first unused match, this order decides which segments are chosen; in
    // other sort modes the supplied order stands.
    if (LevelData->SortMode() == Data::SegmentsSortMode::Random) DataStructures::Utils::Shuffle(_randomNumberGenerator, _segmentsData);
    BlocksToInstantiate.clear();
    MatrixHeight = 0;
    MatrixLength = 0;
    for (const auto& slot : LevelData->NodesPrerequisites()) {
        auto segment = GetSegment(slot);
        // A slot that nothing fits adds no rows and no dictionary entries: the following slot
        // moves up and the level gets shorter.
        if (!segment) continue;
        for (const auto& block : segment->BlocksData()) {
            // Loaded levels stay within these bounds; the sums are checked so they never wrap.
            const std::int64_t length = static_cast<std::int64_t>(MatrixLength) + block->Length();
            if (length > Data::LevelBounds::MaxRows)
                throw engine::InvalidOperationException("The level's blocks add up to more than " +
                                                        std::to_string(Data::LevelBounds::MaxRows) + " rows");
            if (block->LayersCount() > Data::LevelBounds::MaxLayers)
                throw engine::InvalidOperationException("Block " + block->Id() + " has more than " +
                                                        std::to_string(Data::LevelBounds::MaxLayers) + " layers");
            BlocksToInstantiate.push_back(block);
            MatrixLength = static_cast<int>(length);
            MatrixHeight = std::max(MatrixHeight, block->LayersCount());
            BlockIdDictionary.emplace_back(MatrixLength - 1, block->Id());
        }
        SegmentDictionary.emplace_back(MatrixLength, segment);
        SpeedDictionary.emplace_back(MatrixLength, slot.Speed());
        // Ends up holding the path type of the last segment placed, from which InstantiateLevelEnd
        // picks the asset.
        _lastSegmentType = segment->PathType();
    }
}

// Prefers a fitting segment that this build has not used yet and repeats one only when all that
// fit are used. If just A and B fit three equal slots, the result is A, B, B, because the fallback
// remembers the last used match of the scan. Use is tracked by name, so segments sharing a name
// count as one. Returns null when nothing fits.
std::shared_ptr<Data::SegmentData> LevelService::GetSegment(const Data::LevelNodePrerequisites& slot) {
    _alreadyAddedSegmentThatMatches.reset();
    for (const auto& segment : _segmentsData) {
        if (!segment->Fits(slot.Difficulty(), slot.Speed())) continue;
        if (std::find(_alreadyAddedSegments.begin(), _alreadyAddedSegments.end(), segment->Name()) != _alreadyAddedSegments.end()) {
            _alreadyAddedSegmentThatMatches = segment;
            continue;
        }
        _alreadyAddedSegments.push_back(segment->Name());
        return segment;
    }
    if (_alreadyAddedSegmentThatMatches) return _alreadyAddedSegmentThatMatches;
    engine::content::Json prerequisites = {{"Difficulty", slot.Difficulty()}, {"Speed", slot.Speed()}};
    HKLogger::Error("There is no segment that matches with requested prerequisites: " + prerequisites.dump());
    return nullptr;
}

engine::Task<> LevelService::InstantiateBlock(std::shared_ptr<Data::BlockData> block, int offset,
                                              std::shared_ptr<engine::GameObject> levelContainer) {
    // Decided once per block and passed to collectables, obstacles and checkpoints alike; separate
    // draws could mirror them differently and put a checkpoint into an obstacle's lane. Only
    // RandomMirrored blocks consume a random number here, which matters for seeded runs.
    bool mirrored = false;
    switch (block->MirrorMode()) {
    case Data::BlockData::BlockMirrorMode::Mirrored: mirrored = true; break;
    case Data::BlockData::BlockMirrorMode::RandomMirrored: mirrored = _randomNumberGenerator.Next(2) == 0; break;
    case Data::BlockData::BlockMirrorMode::None: break;
    }
    // Scenery isn't awaited, so it can appear after the block, or even the whole build, is done.
    // Nothing later in the build may count on it.
    engine::Forget(InstantiateEnvironment(block, offset, levelContainer));
    // The order of these steps matters. Obstacles receive the block's collectables in Initialize
    // and may take some along, so collectables come first, and riders can only be recognized once
    // the obstacles are in place.
    auto collectables = InstantiateCollectables(block, offset, mirrored, levelContainer);
    co_await collectables;
    auto obstacles = InstantiateObstacles(block, offset, mirrored, levelContainer);
    co_await obstacles;
    IndexRidingCollectables(*levelContainer);
    RecordCheckpoints(*block, offset, mirrored);
    LoadTriggerableActions(*block, offset);
}

engine::Task<> LevelService::InstantiateEnvironment(std::shared_ptr<Data::BlockData> block, int offset,
                                                    std::shared_ptr<engine::GameObject> levelContainer) {
    const auto& address = block->EnvironmentAssetAddress();
    if (!address.RuntimeKeyIsValid()) {
        HKLogger::Warning("Environment for " + block->Id() + " is null.");
        co_return;
    }
    // Local shared_ptr copies are used after the wait, because this task isn't awaited and holds
    // no shared_ptr to the service, whose members may be gone by the time the lend completes. The
    // block parameter likewise keeps the address reference valid.
    auto pool = _poolService;
    auto bus = _eventBus;
    auto rows = _rowListeners;
    auto lend = pool->GetPooledObjectAsync(address, levelContainer->GetTransform());
    auto object = co_await lend;
    if (!object) co_return;
    if (auto environment = object->GetComponent<Runtime::Environment>()) environment->Initialize(offset, block, pool, bus, rows);
}

engine::Task<> LevelService::InstantiateCollectables(std::shared_ptr<Data::BlockData> block, int offset, bool mirrored,
                                                     std::shared_ptr<engine::GameObject> levelContainer) {
    // Holds this block's collectables alone, so that an obstacle is never offered those of an
    // earlier block.
    _currentBlockCollectables.clear();
    for (std::size_t i = 0; i < block->Collectables().size(); ++i) {
        auto placement = block->Collectables()[i];
        auto lend = _poolService->GetPooledObjectAsync(placement->CollectableData()->AssetAddress(), levelContainer->GetTransform());
        auto object = co_await lend;
        const engine::Vector3 local = placement->LocalPosition();
        // The same reflection as MirrorLane, but on a float, so positions between lanes keep their
        // distance from the middle: with 3 lanes, 0.5 becomes 1.5.
        const float x = mirrored ? static_cast<float>(Data::TrackGrid::PathWidth - 1) - local.X : local.X;
        object->GetTransform()->SetLocalPosition(engine::Vector3(x, local.Y, local.Z + static_cast<float>(offset)));
        auto collectable = object->GetComponent<Runtime::Collectable>();
        if (!collectable)
            throw engine::InvalidOperationException("The template of collectable '" + placement->CollectableData()->Id() +
                                                    "' has no Collectable component");
        collectable->Initialize(placement);
        _currentSegmentCollectables.push_back(collectable);
        // Must follow both the positioning, since the row is read from the transform, and the
        // push_back, since slot i describes list entry i.
        IndexCollectable(*collectable);
        _currentBlockCollectables.push_back(collectable);
    }
}

engine::Task<> LevelService::InstantiateObstacles(std::shared_ptr<Data::BlockData> block, int offset, bool mirrored,
                                                  std::shared_ptr<engine::GameObject> levelContainer) {
    for (std::size_t i = 0; i < block->Obstacles().size(); ++i) {
        auto cell = block->Obstacles()[i];
        const engine::Vector3Int position = cell->SegmentGridPosition();
        std::exception_ptr failure;
        // A failing obstacle is logged and then ends the build, because the exception is thrown on
        // to the awaiting caller. Exceptions not derived from std::exception pass through without
        // this log line.
        try {
            auto placing =
                InstantiateObstacle(cell, AbsoluteRow(offset, position.Z), MirrorLane(position.X, mirrored), position.Y, levelContainer, block->Id());
            co_await placing;
        } catch (const std::exception& error) {
            HKLogger::Error(std::string("Exception ") + error.what() + "\n ");
            failure = std::current_exception();
        }
        if (failure) std::rethrow_exception(failure);
    }
}

// Places one obstacle and enters it into each grid cell it covers. The arguments are taken by
// value because the coroutine still needs them after the lend has suspended it. When the cell has
// no data, the grid stays empty there and the build goes on.
engine::Task<> LevelService::InstantiateObstacle(std::shared_ptr<Data::ObstacleDataCell> cell, int rowIndex, int laneIndex, int yLayer,
                                                 std::shared_ptr<engine::GameObject> levelContainer, std::string blockId) {
    const auto data = cell->ObstacleData();
    if (!data) {
        HKLogger::Warning("The obstacle group of block " + blockId + " at row " + std::to_string(rowIndex) +
                          " resolved to nothing; no obstacle is placed there");
        co_return;
    }
    auto lend = _poolService->GetPooledObjectAsync(data->AssetAddress(), levelContainer->GetTransform());
    auto object = co_await lend;
    auto obstacle = object->GetComponent<Runtime::Obstacle>();
    if (!obstacle) throw engine::InvalidOperationException("The template of obstacle '" + data->Id() + "' has no Obstacle component");
    object->GetTransform()->SetPosition(engine::Vector3(static_cast<float>(laneIndex), static_cast<float>(yLayer), static_cast<float>(rowIndex)));
    // Only the cells inside the grid, walked as layer and row ranges cut to it (in 64 bits, so an
    // authored size or height cannot wrap the bounds or make the walk long).
    CollisionGrid& grid = _segmentCollisionMatrix;
    if (laneIndex >= 0 && laneIndex < grid.Lanes()) {
        // Layers are shifted up by one and both ranges exclude their end. An obstacle at layer 0
        // with height 2 fills grid layers 1 and 2; with size 3 at row 10 it fills rows 10 to 12,
        // and at row -1 only rows 0 and 1.
        const std::int64_t layerBegin = std::max<std::int64_t>(static_cast<std::int64_t>(yLayer) + 1, 0);
        const std::int64_t layerEnd = std::min<std::int64_t>(static_cast<std::int64_t>(yLayer) + 1 + data->Height(), grid.Layers());
        const std::int64_t rowBegin = std::max<std::int64_t>(rowIndex, 0);
        const std::int64_t rowEnd = std::min<std::int64_t>(static_cast<std::int64_t>(rowIndex) + data->Size(), grid.Rows());
        for (std::int64_t layer = layerBegin; layer < layerEnd; ++layer)
            for (std::int64_t row = rowBegin; row < rowEnd; ++row)
                grid.Set(laneIndex, static_cast<int>(layer), static_cast<int>(row), obstacle);
    }
    obstacle->Initialize(cell, laneIndex, yLayer, rowIndex, blockId, _currentBlockCollectables);
}

// Keeps at most one checkpoint per absolute row: a later one on the same row replaces the position
// in place, so its lane and layer win while the list order stays. GetNextCheckpoint depends on
// that order.
void LevelService::RecordCheckpoints(const Data::BlockData& block, int offset, bool mirrored) {
    for (const auto& checkpoint : block.Checkpoints()) {
        const int row = AbsoluteRow(offset, checkpoint.Position.Z);
        const engine::Vector3Int position(MirrorLane(checkpoint.Position.X, mirrored), checkpoint.Position.Y, row);
        auto found = std::find_if(_checkpoints.begin(), _checkpoints.end(), [row](const auto& entry) { return entry.first == row; });
        if (found != _checkpoints.end())
            found->second = position;
        else
            _checkpoints.emplace_back(row, position);
    }
}

void LevelService::LoadTriggerableActions(Data::BlockData& block, int offset) {
    auto addPipe = [&](Data::HighwayPipeSettings& settings) {
        // The spin axis is worked out before the settings go into the action below, so the action
        // is built from settings that already have it.
        settings.CalculateSpinAxisPosition(static_cast<float>(GetPathWidth()));
        // Trigger and action values count from the block's start; the block's offset is stored
        // beside them in the container. With SpinStartZ 10 and SpinLanesWidth 5, the trigger sits
        // at 9, one before the spin, and the action receives 15.
        Data::TriggerableActionsData data(
            {std::make_shared<Data::TriggerDataZ>(settings.SpinStartZ - 1)},
            {std::make_shared<GameActions::PipeSpinning::GameActionPipeSpinning>(settings, settings.SpinStartZ + settings.SpinLanesWidth)});
        _triggerableActionsContainers.emplace_back(offset, data);
    };
    if (block.IsHighwayPipeBlock()) {
        addPipe(block.PipeSettings());
        if (block.SecondSpinEnabled()) addPipe(block.PipeSettings2());
    }
    for (const auto& data : block.TriggerableActions()) _triggerableActionsContainers.emplace_back(offset, data);
}

engine::Task<> LevelService::InstantiateLevelEnd(int offset) {
    const auto& address =
        _lastSegmentType == Data::PathTypes::Main ? _worldData->LevelEndAssetAddress() : _worldData->LevelEndBonusAssetAddress();
    // The service holds the container only weakly, so it can vanish while the blocks are being
    // placed. In that case the build fails here.
    auto container = _levelContainer.lock();
    if (!container) throw engine::InvalidOperationException("The level container is gone");
    auto lend = _poolService->GetPooledObjectAsync(address, container->GetTransform());
    auto object = co_await lend;
    if (object) object->GetTransform()->SetPosition(engine::Vector3(0.f, 0.f, static_cast<float>(offset)));
}

// Moves on by at most one segment per call. With segments ending at 40 and 100, row 0 selects the
// first and row 40 the second, while row 39 returns false. True means that the boundary was
// reached: past the last segment there is nothing left to select and no event goes out.
bool LevelService::CheckSegmentChange(int z) {
    if (z < _nextSegmentChangeIndex) return false;
    SelectSegmentAfter(_nextSegmentChangeIndex);
    return true;
}

// Jumps straight to the segment containing row z, forwards or backwards. Clearing the current
// segment first means that the event carries no previous segment, even if the same one is selected
// again.
void LevelService::ResetSegment(int z) {
    _currentSegment.reset();
    SelectSegmentAfter(z);
}

void LevelService::SelectSegmentAfter(int row) {
    for (const auto& [end, segment] : SegmentDictionary) {
        if (!(static_cast<float>(end) > static_cast<float>(row))) continue;
        _nextSegmentChangeIndex = end;
        // The event needs both the new and the previous segment, so _currentSegment may change
        // only after this line. A listener that runs within the dispatch still reads the old one
        // from CurrentSegment, though the next boundary is already set.
        engine::Forget(_eventBus->Dispatch(_segmentEvents.Get(segment, _currentSegment)));
        _currentSegment = segment;
        return;
    }
}

// Ends are exclusive: with ends 40 and 100, row 39 has the first speed and row 40 the second. Rows
// past the track keep the last speed, and without any segment the result is 0.
float LevelService::GetSegmentSpeed(int z) {
    for (const auto& [end, speed] : SpeedDictionary)
        if (end > z) return speed;
    return SpeedDictionary.empty() ? 0.f : SpeedDictionary.back().second;
}

// Keys are last rows, so the test includes equality: with keys 9 and 14, row 9 belongs to the
// first block and row 10 to the second. Past the last block the result is null. The pointer refers
// into BlockIdDictionary and dies when Dispose clears it.
const std::string* LevelService::GetBlockId(int z) {
    for (const auto& [lastRow, id] : BlockIdDictionary)
        if (lastRow >= z) return &id;
    return nullptr;
}

// Takes the first recorded checkpoint at or after the row. With checkpoints at 20 and 60, row 20
// gives 20 and row 21 gives 60; row 61 also gives 60, as the last one is the fallback. With none
// recorded, the result is a default position.
engine::Vector3Int LevelService::GetNextCheckpoint(int rowIndex) {
    for (const auto& [row, position] : _checkpoints)
        if (row >= rowIndex) return position;
    const engine::Vector3Int last = _checkpoints.empty() ? engine::Vector3Int() : _checkpoints.back().second;
    if (last.X == 0 && last.Y == 0 && last.Z == 0)
        HKLogger::Warning("You are trying to get a Checkpoint for this level, but none are set!");
    return last;
}

// Gives the part of one row that a multi-row obstacle's centred collider covers. For size 3 and
// collider size 0.5, the length a is 1.5 and the margin b at each end 0.75. The middle row is
// covered fully; rows 0 and 2 get length 0.25, shifted by 0.375 towards the middle, which adds up
// to 1.5 again. A missing resolved obstacle counts as size 1 with a full collider.
OffsettedGridPosition LevelService::GetColliderShapeForObstacle(const Runtime::Obstacle& obstacle, engine::Vector3Int cell) {
    const auto& data = obstacle.ResolvedData();
    const int s = data ? data->Size() : 1;
    const float c = data ? data->ColliderSize() : 1.f;
    const float offset = obstacle.GetCurrentZOffset();
    const float row = static_cast<float>(cell.Z);
    if (s == 1) return OffsettedGridPosition(cell.X, cell.Y, row + offset, c);
    const float a = c * static_cast<float>(s);
    const float b = (static_cast<float>(s) - a) * 0.5f;
    const int nearRow = static_cast<int>(std::trunc(b));
    const int farRow = static_cast<int>(std::trunc(static_cast<float>(s) - b));
    const int d = cell.Z - obstacle.GridPosition().Z;
    if (nearRow < d && d < farRow) return OffsettedGridPosition(cell.X, cell.Y, row + offset, 1.f);
    if (d < nearRow || d > farRow) return OffsettedGridPosition(cell.X, cell.Y, row + offset, 0.f);
    if (a - std::trunc(a) < 0.01f) return OffsettedGridPosition(cell.X, cell.Y, row + offset, 1.f);
    if (a <= 1.f) return OffsettedGridPosition(cell.X, cell.Y, row + offset, a);
    const float shift = d < 1 ? b / 2.f : -b / 2.f;
    return OffsettedGridPosition(cell.X, cell.Y, row + offset + shift, 1.f - b);
}

// Only a ReachEnd goal has a target distance; other goals, and a service without level data, give
// 0.
int LevelService::GetGoalTargetAmount() {
    return LevelData && LevelData->GoalType() == Data::LevelGoalType::ReachEnd ? LevelData->ReachEndTotalDistance() : 0;
}

Data::LevelGoalType LevelService::GetGoalType() { return LevelData ? LevelData->GoalType() : Data::LevelGoalType::ReachEnd; }

Data::CurveDirection LevelService::GetLevelCurveDirection() {
    return LevelData ? LevelData->CurveDirection() : Data::CurveDirection::None;
}

int LevelService::GetPathWidth() { return Data::TrackGrid::PathWidth; }

// Throws until a segment has been selected, and again after Dispose or a new build has cleared it,
// so callers need a CheckSegmentChange or ResetSegment first.
Data::CurveTypes LevelService::GetSegmentCurve() {
    if (!_currentSegment) throw engine::InvalidOperationException("There is no current segment yet");
    return _currentSegment->CurveType();
}

Data::PathTypes LevelService::GetSegmentPathType() {
    if (!_currentSegment) throw engine::InvalidOperationException("There is no current segment yet");
    return _currentSegment->PathType();
}

// Finds the collectable by address and ignores one that isn't listed, so a second removal is
// harmless. The list and _collectableSlots must lose the same index, or later slots would describe
// the wrong collectables. The row entry holds a raw pointer and therefore goes before the owning
// list entry.
void LevelService::RemoveCollectable(const Runtime::Collectable& collectable) {
    auto found = std::find_if(_currentSegmentCollectables.begin(), _currentSegmentCollectables.end(),
                              [&](const auto& entry) { return entry.get() == &collectable; });
    if (found == _currentSegmentCollectables.end()) return;
    const auto at = found - _currentSegmentCollectables.begin();
    const CollectableSlot slot = _collectableSlots[static_cast<std::size_t>(at)];
    if (slot.Row < static_cast<int>(_collectablesByRow.size())) {
        auto& bucket = slot.Row == OffGrid ? _collectablesEverywhere : _collectablesByRow[static_cast<std::size_t>(slot.Row)];
        auto entry = std::find_if(bucket.begin(), bucket.end(), [&](const PlacedCollectable& e) { return e.Order == slot.Order; });
        if (entry != bucket.end()) bucket.erase(entry);
    }
    _collectableSlots.erase(_collectableSlots.begin() + at);
    _currentSegmentCollectables.erase(found);
}

void LevelService::IndexCollectable(Runtime::Collectable& collectable) {
    const float z = collectable.GetTransform()->Position().Z;
    // Rows are whole units from 0; a NaN fails both tests and is tested every step.
    const int row = z >= 0.f && z < static_cast<float>(_collectablesByRow.size()) ? static_cast<int>(z) : OffGrid;
    const PlacedCollectable placed{_nextCollectableOrder++, &collectable};
    (row == OffGrid ? _collectablesEverywhere : _collectablesByRow[static_cast<std::size_t>(row)]).push_back(placed);
    _collectableSlots.push_back({row, placed.Order});
    const auto& container = collectable.CollectableDataContainer();
    const float radius = container && container->CollectableData() ? std::fabs(container->CollectableData()->ColliderRadius()) : 0.5f;
    // The reach only grows until the index is cleared. Removing the largest collectable leaves it
    // too wide, which costs some extra candidates but misses none.
    if (radius > _collectableReach) _collectableReach = radius;
}

void LevelService::IndexRidingCollectables(const engine::GameObject& levelContainer) {
    const engine::Transform* containerTransform = levelContainer.GetTransform().get();
    for (const auto& collectable : _currentBlockCollectables) {
        // Still being a direct child of the level container means that no obstacle took it along,
        // so its filed row remains right.
        if (!collectable || collectable->GetTransform()->Parent().get() == containerTransform) continue;
        // The block's collectables are the last ones placed: look from the end.
        for (std::size_t i = _currentSegmentCollectables.size(); i-- > 0;) {
            if (_currentSegmentCollectables[i] != collectable) continue;
            CollectableSlot& slot = _collectableSlots[i];
            if (slot.Row != OffGrid) {
                auto& bucket = _collectablesByRow[static_cast<std::size_t>(slot.Row)];
                auto entry = std::find_if(bucket.begin(), bucket.end(), [&](const PlacedCollectable& e) { return e.Order == slot.Order; });
                if (entry != bucket.end()) bucket.erase(entry);
                // The original order number moves along with the entry, so sorted query results
                // keep the collectable at its placement position.
                _collectablesEverywhere.push_back({slot.Order, collectable.get()});
                slot.Row = OffGrid;
            }
            break;
        }
    }
}

// Empties the buckets but keeps the outer vector's size, which Build adjusts for the next level.
// Resetting the numbering is only valid because all numbered entries go at the same time.
void LevelService::ClearCollectableIndex() {
    for (auto& bucket : _collectablesByRow) bucket.clear();
    _collectablesEverywhere.clear();
    _collectableSlots.clear();
    _nextCollectableOrder = 0;
    _collectableReach = 0.f;
}

// Fills out with candidates only; the exact touch test is left to the caller. With a largest
// radius of 0.5 and a hero at Z 20 with ZLength 1, the reach is 2.5, so rows 17 to 22 are read.
// The raw pointers don't keep the collectables alive.
void LevelService::GetCollectablesNear(OffsettedGridPosition position, std::vector<Runtime::Collectable*>& out) {
    out.clear();
    auto& gathered = _collectablesGathered;
    gathered.clear();
    // A collectable is touched at the point of its sphere nearest the hero's point, inside his box:
    // its centre then lies within its radius of the rows the box spans. One row more each way keeps
    // rounding on the safe side.
    const float reach = _collectableReach + std::fabs(position.ZLength) + 1.f;
    const float low = position.Z - reach;
    const float high = position.Z + reach;
    const int rows = static_cast<int>(_collectablesByRow.size());
    // Also skips the row scan when the span misses the level entirely; the clamps below then only
    // trim a span that overlaps it.
    if (low < static_cast<float>(rows) && high >= 0.f) { // false for a NaN too
        const int first = std::max(engine::Mathf::FloorToInt(low), 0);
        const int last = std::min(engine::Mathf::FloorToInt(high), rows - 1);
        // Element by element: the rows hold a few entries or none, where a range insert costs more.
        for (int row = first; row <= last; ++row)
            for (const PlacedCollectable& placed : _collectablesByRow[static_cast<std::size_t>(row)]) gathered.push_back(placed);
    }
    for (const PlacedCollectable& placed : _collectablesEverywhere) gathered.push_back(placed);
    // Nearly in order already (rows ascend with the blocks): an insertion sort, allocating nothing.
    for (std::size_t i = 1; i < gathered.size(); ++i)
        for (std::size_t j = i; j > 0 && gathered[j - 1].Order > gathered[j].Order; --j) std::swap(gathered[j - 1], gathered[j]);
    for (const PlacedCollectable& placed : gathered) out.push_back(placed.Collectable);
    gathered.clear();
}

// Uses the same layer shift as InstantiateObstacle, so callers pass the plain layer: yIndex 0
// writes grid layer 1.
void LevelService::UpdateSegmentMatrix(int laneIndex, int yIndex, int rowIndex, const std::shared_ptr<Runtime::Obstacle>& obstacle) {
    _segmentCollisionMatrix.Set(laneIndex, yIndex + 1, rowIndex, obstacle);
}

// Doubles as the first step of each build, so it must also work when nothing has been built yet:
// the lists are then empty and the container lock yields null.
void LevelService::Dispose() {
    // Relies on BlocksToInstantiate still naming the previous level's blocks; GenerateLevel
    // replaces that list only afterwards.
    for (const auto& block : BlocksToInstantiate)
        for (const auto& cell : block->Obstacles()) cell->ResetObstacleData();
    SegmentDictionary.clear();
    SpeedDictionary.clear();
    BlockIdDictionary.clear();
    if (auto container = _levelContainer.lock(); container && container->IsAlive()) _poolService->ReturnAllPooledChildren(container);
    _currentSegmentCollectables.clear();
    ClearCollectableIndex();
    _alreadyAddedSegments.clear();
    _checkpoints.clear();
    _currentSegment.reset();
}

} // namespace Tumblewick::Level
