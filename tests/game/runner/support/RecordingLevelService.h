/*
 * Stands in for the level where the code under test needs only a curve direction or somewhere to
 * send its grid updates. CurveDirection is the one answer a test can set; the others are fixed,
 * mostly zero or empty. Updates go into a list in call order and are not applied to the grid, so a
 * test checks the sequence of writes and not the resulting state.
 */
#pragma once
// A level service without a level: it answers an authored curve direction and records the grid
// writes of the objects under test.
#include <memory>
#include <string>
#include <vector>

#include "game/runner/Level/ILevelService.h"

namespace runnertest {

class RecordingLevelService final : public Tumblewick::Level::ILevelService {
public:
    // Holds a share of the obstacle, so it stays alive and comparable even after its owner has let
    // it go. The pointer is stored as passed, null included.
    struct GridWrite {
        int Lane, Layer, Row;
        std::shared_ptr<Tumblewick::Level::Runtime::Obstacle> Obstacle;
    };
    Tumblewick::Level::Data::CurveDirection CurveDirection = Tumblewick::Level::Data::CurveDirection::None;
    std::vector<GridWrite> Writes;

    bool CheckSegmentChange(int) override { return false; }
    void ResetSegment(int) override {}
    void Construct(std::shared_ptr<engine::GameObject>) override {}
    void Dispose() override {}
    Tumblewick::DataStructures::OffsettedGridPosition GetColliderShapeForObstacle(const Tumblewick::Level::Runtime::Obstacle&,
                                                                                 engine::Vector3Int cell) override {
        // Ignores the obstacle altogether: the shape starts at the whole row of the cell and is
        // one row long, whatever offset or size the obstacle has.
        return {cell.X, cell.Y, static_cast<float>(cell.Z), 1.f};
    }
    int GetGoalTargetAmount() override { return 0; }
    // Empty braces give the enumerator with value zero, here and in the curve and path type below.
    Tumblewick::Level::Data::LevelGoalType GetGoalType() override { return {}; }
    Tumblewick::Level::Data::CurveDirection GetLevelCurveDirection() override { return CurveDirection; }
    int GetLevelLength() override { return 0; }
    // A fixed number that is not taken from _grid, which is default-constructed.
    int GetPathWidth() override { return 3; }
    engine::Vector3Int GetNextCheckpoint(int) override { return {}; }
    std::vector<std::shared_ptr<Tumblewick::Level::Runtime::Collectable>>& GetSegmentCollectables() override { return _collectables; }
    Tumblewick::Level::CollisionGrid& GetSegmentCollisionMatrix() override { return _grid; }
    Tumblewick::Level::Data::CurveTypes GetSegmentCurve() override { return {}; }
    Tumblewick::Level::Data::PathTypes GetSegmentPathType() override { return {}; }
    float GetSegmentSpeed(int) override { return 0.f; }
    // There is no block to name, so callers get null and not an empty id.
    const std::string* GetBlockId(int) override { return nullptr; }
    std::vector<Tumblewick::Level::Data::TriggerableActionsDataContainer>& GetTriggerableActionsContainers() override {
        return _triggers;
    }
    bool IsInitialized() override { return true; }
    // Leaves no trace: only grid updates are recorded.
    void RemoveCollectable(const Tumblewick::Level::Runtime::Collectable&) override {}
    void UpdateSegmentMatrix(int lane, int layer, int row, const std::shared_ptr<Tumblewick::Level::Runtime::Obstacle>& obstacle) override {
        // The layer is kept exactly as the caller gave it, with no shift, so expected values use
        // the caller's numbering.
        Writes.push_back({lane, layer, row, obstacle});
    }
    std::shared_ptr<Tumblewick::Level::Data::WorldData> GetCurrentWorldData() override { return nullptr; }

private:
    // These three exist because the interface returns references and so needs objects that outlive
    // the call. The class itself never fills them.
    std::vector<std::shared_ptr<Tumblewick::Level::Runtime::Collectable>> _collectables;
    std::vector<Tumblewick::Level::Data::TriggerableActionsDataContainer> _triggers;
    Tumblewick::Level::CollisionGrid _grid;
};

} // namespace runnertest
