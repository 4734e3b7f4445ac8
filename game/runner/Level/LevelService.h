#pragma once
// Builds the player's current level from its level data and answers the run's questions about it.
//
// A build chooses a segment for each slot, places the blocks of those segments one after another
// under the level container (scenery, collectables and obstacles lent from the pools), fills the
// collision grid and records checkpoints and triggered actions, then dispatches and awaits
// LevelServiceInitializedEvent. Lends of cached templates complete at once, so such a build runs to
// its end inside Construct.
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/di/IDisposable.h"
#include "engine/di/Types.h"
#include "engine/random/SystemRandom.h"
#include "engine/tasks/Task.h"
#include "framework/core/EventBus/ReferenceEventPool.h"
#include "game/runner/Level/Events/SegmentChangedEvent.h"
#include "game/runner/Level/ILevelService.h"

namespace Hearthkit::EventBus {
class IEventBus;
}
namespace Hearthkit::Pool {
class IPoolService;
}
namespace Tumblewick::Level::Data {
class BlockData;
class LevelData;
class LevelNodePrerequisites;
class ObstacleDataCell;
class SegmentData;
class WorldData;
} // namespace Tumblewick::Level::Data

namespace Tumblewick::Level {

class ILevelDataProvider;

class LevelService : public ILevelService, public engine::di::IDisposable, public std::enable_shared_from_this<LevelService> {
public:
    using Interfaces = engine::di::Types<ILevelService, engine::di::IDisposable>;
    using Inject = engine::di::Deps<Data::WorldData, Hearthkit::Pool::IPoolService, Hearthkit::EventBus::IEventBus, ILevelDataProvider>;

    LevelService(std::shared_ptr<Data::WorldData> worldData, std::shared_ptr<Hearthkit::Pool::IPoolService> poolService,
                 std::shared_ptr<Hearthkit::EventBus::IEventBus> eventBus, std::shared_ptr<ILevelDataProvider> levelDataProvider);

    // The segment shuffle and random mirroring draw from here; a seed makes them repeat.
    void SeedRandom(int seed) { _randomNumberGenerator = engine::SystemRandom(seed); }

    // The build, for callers that wait for it.
    engine::Task<> ConstructAsync(std::shared_ptr<engine::GameObject> levelContainer);

    // Where the latest build of Construct stands, for what starts a run on it (nobody awaits that
    // build): a failed one is logged as an Error with its cause and kept here.
    enum class BuildState { None, Building, Built, Failed };
    BuildState GetBuildState() const noexcept { return _buildState; }
    const std::exception_ptr& BuildFailure() const noexcept { return _buildFailure; }

    bool CheckSegmentChange(int z) override;
    void ResetSegment(int z) override;
    void Construct(std::shared_ptr<engine::GameObject> levelContainer) override;
    void Dispose() override;
    DataStructures::OffsettedGridPosition GetColliderShapeForObstacle(const Runtime::Obstacle& obstacle, engine::Vector3Int cell) override;
    int GetGoalTargetAmount() override;
    Data::LevelGoalType GetGoalType() override;
    Data::CurveDirection GetLevelCurveDirection() override;
    int GetLevelLength() override { return MatrixLength; }
    int GetPathWidth() override;
    engine::Vector3Int GetNextCheckpoint(int rowIndex) override;
    std::vector<std::shared_ptr<Runtime::Collectable>>& GetSegmentCollectables() override { return _currentSegmentCollectables; }
    // The collectables of the rows around the hero, and those that ride on moving obstacles.
    void GetCollectablesNear(DataStructures::OffsettedGridPosition position, std::vector<Runtime::Collectable*>& out) override;
    CollisionGrid& GetSegmentCollisionMatrix() override { return _segmentCollisionMatrix; }
    Data::CurveTypes GetSegmentCurve() override;
    Data::PathTypes GetSegmentPathType() override;
    float GetSegmentSpeed(int z) override;
    const std::string* GetBlockId(int z) override;
    std::vector<Data::TriggerableActionsDataContainer>& GetTriggerableActionsContainers() override { return _triggerableActionsContainers; }
    bool IsInitialized() override { return _isInitialized; }
    void RemoveCollectable(const Runtime::Collectable& collectable) override;
    void UpdateSegmentMatrix(int laneIndex, int yIndex, int rowIndex, const std::shared_ptr<Runtime::Obstacle>& obstacle) override;
    std::shared_ptr<Data::WorldData> GetCurrentWorldData() override { return _worldData; }
    std::shared_ptr<RowListeners> GetRowListeners() override { return _rowListeners; }

    // Per placed segment, keyed by the row where it ends (exclusive), in track order.
    std::vector<std::pair<int, std::shared_ptr<Data::SegmentData>>> SegmentDictionary;
    std::vector<std::pair<int, float>> SpeedDictionary;
    // Per placed block, keyed by its last row.
    std::vector<std::pair<int, std::string>> BlockIdDictionary;
    std::vector<std::shared_ptr<Data::BlockData>> BlocksToInstantiate;
    int MatrixHeight = 0;
    int MatrixLength = 0;
    std::shared_ptr<Data::LevelData> LevelData;

    // The segment the hero is on (none before the first segment change of a build).
    const std::shared_ptr<Data::SegmentData>& CurrentSegment() const noexcept { return _currentSegment; }

protected:
    virtual void GenerateLevel();

private:
    static engine::Task<> Build(std::shared_ptr<LevelService> self, std::shared_ptr<engine::GameObject> levelContainer);
    static engine::Task<> BuildAndReport(std::shared_ptr<LevelService> self, std::shared_ptr<engine::GameObject> levelContainer);
    std::shared_ptr<Data::SegmentData> GetSegment(const Data::LevelNodePrerequisites& slot);
    engine::Task<> InstantiateBlock(std::shared_ptr<Data::BlockData> block, int offset, std::shared_ptr<engine::GameObject> levelContainer);
    engine::Task<> InstantiateCollectables(std::shared_ptr<Data::BlockData> block, int offset, bool mirrored,
                                           std::shared_ptr<engine::GameObject> levelContainer);
    engine::Task<> InstantiateObstacles(std::shared_ptr<Data::BlockData> block, int offset, bool mirrored,
                                        std::shared_ptr<engine::GameObject> levelContainer);
    engine::Task<> InstantiateObstacle(std::shared_ptr<Data::ObstacleDataCell> cell, int rowIndex, int laneIndex, int yLayer,
                                       std::shared_ptr<engine::GameObject> levelContainer, std::string blockId);
    engine::Task<> InstantiateEnvironment(std::shared_ptr<Data::BlockData> block, int offset, std::shared_ptr<engine::GameObject> levelContainer);
    engine::Task<> InstantiateLevelEnd(int offset);
    void RecordCheckpoints(const Data::BlockData& block, int offset, bool mirrored);
    void LoadTriggerableActions(Data::BlockData& block, int offset);
    void SelectSegmentAfter(int row);
    // Files a collectable just placed (and appended to _currentSegmentCollectables) under its row.
    void IndexCollectable(Runtime::Collectable& collectable);
    // Moves the block's collectables that an obstacle took along to the ones tested every step.
    void IndexRidingCollectables(const engine::GameObject& levelContainer);
    void ClearCollectableIndex();

    std::vector<std::string> _alreadyAddedSegments;
    std::vector<std::shared_ptr<Runtime::Collectable>> _currentBlockCollectables;
    std::vector<std::shared_ptr<Runtime::Collectable>> _currentSegmentCollectables;
    std::vector<Data::TriggerableActionsDataContainer> _triggerableActionsContainers;
    // The collectables by the row they stand on, so that the step's test reaches only the rows that
    // the hero can touch, whatever the level's length. Those off the grid, and those riding on a
    // moving obstacle, are tested every step. Entries keep their placement order number, and a
    // query sorts what it gathers by it, so collectables are asked in the order the list has them.
    // (Dropping the rows behind the hero was the alternative: a revive may go back to a checkpoint.)
    struct PlacedCollectable {
        std::uint64_t Order;
        Runtime::Collectable* Collectable;
    };
    static constexpr int OffGrid = -1;
    struct CollectableSlot { // parallel to _currentSegmentCollectables
        int Row;             // or OffGrid
        std::uint64_t Order;
    };
    std::vector<std::vector<PlacedCollectable>> _collectablesByRow;
    std::vector<PlacedCollectable> _collectablesEverywhere;
    std::vector<CollectableSlot> _collectableSlots;
    std::vector<PlacedCollectable> _collectablesGathered; // a query's buffer
    std::uint64_t _nextCollectableOrder = 0;
    // The largest collider radius placed: how far from the hero's box a collectable can be touched.
    float _collectableReach = 0.f;
    std::shared_ptr<Hearthkit::EventBus::IEventBus> _eventBus;
    std::shared_ptr<ILevelDataProvider> _levelDataProvider;
    std::shared_ptr<Hearthkit::Pool::IPoolService> _poolService;
    engine::SystemRandom _randomNumberGenerator;
    std::shared_ptr<Data::WorldData> _worldData;
    // Filed by row as the level is built: the obstacles and walls that wait for the hero's row.
    std::shared_ptr<RowListeners> _rowListeners;
    std::shared_ptr<Data::SegmentData> _alreadyAddedSegmentThatMatches;
    std::shared_ptr<Data::SegmentData> _currentSegment;
    Hearthkit::EventBus::ReferenceEventPool<SegmentChangedEvent> _segmentEvents{1};
    bool _isInitialized = false;
    BuildState _buildState = BuildState::None;
    std::exception_ptr _buildFailure;
    std::uint64_t _buildGeneration = 0;
    std::weak_ptr<engine::GameObject> _levelContainer;
    int _nextSegmentChangeIndex = -1;
    std::vector<std::pair<int, engine::Vector3Int>> _checkpoints;
    CollisionGrid _segmentCollisionMatrix;
    std::vector<std::shared_ptr<Data::SegmentData>> _segmentsData;
    Data::PathTypes _lastSegmentType = Data::PathTypes::Main;
};

} // namespace Tumblewick::Level
