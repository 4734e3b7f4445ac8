#pragma once
// The rules of a run: state, speed, the grid queries of the hero and what a collision means.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/math/Vector3Int.h"
#include "game/data/DataStructures/OffsettedGridPosition.h"
#include "game/runner/Level/Data/Enums.h"

namespace Tumblewick::CharacterMovement {
class ILaneChangeCharacter;
}
namespace Tumblewick::Level::Data {
class CollectableData;
class HighwayPipeSettings;
} // namespace Tumblewick::Level::Data
namespace Tumblewick::Level::Runtime {
class Obstacle;
}

namespace Tumblewick::Gameplay {

// The floor under the hero: its height level, whether it can be run over, and its slope (0 flat).
class FloorInfo {
public:
    FloorInfo() = default;
    FloorInfo(float yLevel, bool allowsRunningOver, float slope) : YLevel(yLevel), AllowsRunningOver(allowsRunningOver), Slope(slope) {}
    float YLevel = 0.f;
    bool AllowsRunningOver = true;
    float Slope = 0.f;
};

enum class GameState : std::int32_t { NONE = 0, SETUP = 1, INTRO = 2, RUNNING = 3, PAUSE = 4, SPECIAL_EVENT = 5, FINISHED = 6 };

class IGameplayService {
public:
    using Obstacle = Level::Runtime::Obstacle;
    using Position = DataStructures::OffsettedGridPosition;

    virtual ~IGameplayService() = default;
    // Whether the hero may start a move into the lane; may clear the falling flag.
    virtual bool CanMoveToLane(const CharacterMovement::ILaneChangeCharacter& character, int targetLane, float switchLaneDelay,
                               float coyoteEffectDuration) = 0;
    // The data of the collectables the hero collects at the position.
    virtual bool CheckForCollectable(Position position, std::vector<std::shared_ptr<Level::Data::CollectableData>>& collectablesCollected) = 0;
    // True when the hero dies this step; obstacle is the one hit, else none.
    virtual bool CheckForCollision(Position position, engine::Vector3 characterPosition, bool isSliding, std::shared_ptr<Obstacle>& obstacle) = 0;
    virtual bool CheckGoal() = 0;
    virtual bool CheckSegmentChange() = 0;
    virtual void CheckGameActions() = 0;
    // Rows per second.
    virtual float GetCurrentSpeed() = 0;
    virtual FloorInfo GetFloorInfo(Position position) = 0;
    // The level's goal, taken when it was built.
    virtual Level::Data::LevelGoalType GetGoalType() = 0;
    virtual int GetLevelLength() = 0;
    // The checkpoint where the hero reappears: the first at or after his row, else the last.
    virtual engine::Vector3Int GetNextCheckpoint() = 0;
    virtual float GetOverlappingDeltaWithObstacle(Position position, const Obstacle& obstacle) = 0;
    virtual engine::Vector3 GetSegmentDirection() = 0;
    virtual engine::Vector3 GetSegmentOrigin() = 0;
    virtual bool InFinishedState() = 0;
    virtual bool InRaceState() = 0;
    virtual bool IsFallingEnabled() = 0;
    virtual bool IsOverlappingObstacle(Position position, std::shared_ptr<Obstacle>& obstacle, float minOverlappingDelta) = 0;
    virtual void SetFallingEnabled(bool value) = 0;
    // The booster pipe in use, or none.
    virtual void SetHighwayPipeSettings(std::shared_ptr<const Level::Data::HighwayPipeSettings> settings) = 0;
    virtual std::shared_ptr<const Level::Data::HighwayPipeSettings> GetHighwayPipeSettings() = 0;
};

} // namespace Tumblewick::Gameplay
