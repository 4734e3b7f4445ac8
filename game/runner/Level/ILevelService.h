#pragma once
// The assembled level: its segments, collision grid, checkpoints and triggered actions.
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector3Int.h"
#include "game/data/DataStructures/OffsettedGridPosition.h"
#include "game/runner/Level/CollisionGrid.h"
#include "game/runner/Level/Data/Enums.h"
#include "game/runner/Level/Data/TriggerableActionsData.h"

namespace engine {
class GameObject;
}
namespace Tumblewick::Level::Data {
class WorldData;
}
namespace Tumblewick::Level::Runtime {
class Collectable;
class Obstacle;
} // namespace Tumblewick::Level::Runtime

namespace Tumblewick::Level {

class RowListeners;

class ILevelService {
public:
    virtual ~ILevelService() = default;

    // At or past the next segment's start row: selects that segment (SegmentChangedEvent) and
    // answers true; also true past the last segment, changing nothing.
    virtual bool CheckSegmentChange(int z) = 0;
    // Forgets the current segment and selects the one holding row z, with no previous segment.
    virtual void ResetSegment(int z) = 0;
    // Starts building the level under the container and returns at once.
    virtual void Construct(std::shared_ptr<engine::GameObject> levelContainer) = 0;
    // Releases the previous build.
    virtual void Dispose() = 0;
    // The colliding part of one grid cell of an obstacle: (lane, layer, row + z offset, length).
    virtual DataStructures::OffsettedGridPosition GetColliderShapeForObstacle(const Runtime::Obstacle& obstacle,
                                                                              engine::Vector3Int cell) = 0;
    virtual int GetGoalTargetAmount() = 0;
    virtual Data::LevelGoalType GetGoalType() = 0;
    virtual Data::CurveDirection GetLevelCurveDirection() = 0;
    // Rows of the grid.
    virtual int GetLevelLength() = 0;
    // Lanes of the grid.
    virtual int GetPathWidth() = 0;
    // The first checkpoint at or after the row, else the last one, else (0, 0, 0) with a warning.
    virtual engine::Vector3Int GetNextCheckpoint(int rowIndex) = 0;
    // Every collectable placed in the level (the list itself).
    virtual std::vector<std::shared_ptr<Runtime::Collectable>>& GetSegmentCollectables() = 0;
    // Into `out` (emptied first), in placement order: the collectables that a hero at `position`
    // may touch, every other one being out of its reach. Pointers stay valid for the physics step:
    // lent objects sit in the game scene, whose destroyed objects are freed at the end of the frame.
    // This form hands every collectable; the level service narrows it to the rows around the hero.
    virtual void GetCollectablesNear(DataStructures::OffsettedGridPosition position, std::vector<Runtime::Collectable*>& out) {
        (void)position;
        out.clear();
        for (const auto& collectable : GetSegmentCollectables()) out.push_back(collectable.get());
    }
    virtual CollisionGrid& GetSegmentCollisionMatrix() = 0;
    // Valid once a segment is current.
    virtual Data::CurveTypes GetSegmentCurve() = 0;
    virtual Data::PathTypes GetSegmentPathType() = 0;
    // The speed of the slot whose segment holds row z; past the last, the last; with none, 0.
    virtual float GetSegmentSpeed(int z) = 0;
    // The id of the block holding row z, or null.
    virtual const std::string* GetBlockId(int z) = 0;
    virtual std::vector<Data::TriggerableActionsDataContainer>& GetTriggerableActionsContainers() = 0;
    virtual bool IsInitialized() = 0;
    virtual void RemoveCollectable(const Runtime::Collectable& collectable) = 0;
    // Writes an obstacle (or none, to clear) into [lane, layer + 1, row].
    virtual void UpdateSegmentMatrix(int laneIndex, int yIndex, int rowIndex, const std::shared_ptr<Runtime::Obstacle>& obstacle) = 0;
    virtual std::shared_ptr<Data::WorldData> GetCurrentWorldData() = 0;
    // Where the level's objects that wait for the hero's row listen; none: they listen on the bus.
    virtual std::shared_ptr<RowListeners> GetRowListeners() { return nullptr; }
};

} // namespace Tumblewick::Level
