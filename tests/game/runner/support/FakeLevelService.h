/*
 * Answers level queries from public fields that a test sets directly, with no content loaded and
 * nothing assembled. Collectables, triggers and the grid are handed out by reference, so changes
 * made by the code under test land in the same fields the test reads. Segment checks and resets
 * are written down in call order. Only CheckSegmentChange uses up its data as it answers; the
 * other queries give the same answer until a field is changed.
 */
#pragma once
// A level service answering from fields: the grid, the triggered entries, speeds and goal.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/runner/Level/ILevelService.h"
#include "game/runner/Level/Runtime/Obstacle.h"

namespace runnertest {

class FakeLevelService final : public Tumblewick::Level::ILevelService {
public:
    using OffsettedGridPosition = Tumblewick::DataStructures::OffsettedGridPosition;

    // GetPathWidth follows this grid, but Length is a field of its own: a test that swaps in a
    // grid of another size has to set Length too.
    Tumblewick::Level::CollisionGrid Grid{3, 4, 40};
    std::vector<Tumblewick::Level::Data::TriggerableActionsDataContainer> Entries;
    std::vector<std::shared_ptr<Tumblewick::Level::Runtime::Collectable>> Collectables;
    bool Initialized = true;
    float SegmentSpeed = 10.f;
    int Length = 40;
    int GoalTarget = 0; // GetGoalTargetAmount
    Tumblewick::Level::Data::CurveDirection CurveDirection = Tumblewick::Level::Data::CurveDirection::None;
    Tumblewick::Level::Data::CurveTypes Curve{};
    // Rows at which CheckSegmentChange answers true.
    std::vector<int> SegmentStarts{0};
    // Each row asked about is noted, including those answered with false.
    std::vector<int> SegmentChecks;
    std::string Block = "B";
    Tumblewick::Level::Data::PathTypes PathType = Tumblewick::Level::Data::PathTypes::Main;
    // Where GetNextCheckpoint answers, when set; else at the asked row of the middle lane.
    std::optional<engine::Vector3Int> Checkpoint;
    std::vector<int> SegmentResets;

    bool CheckSegmentChange(int z) override {
        SegmentChecks.push_back(z);
        // Uses up at most one start per call, in list order. With starts 0 and 20, row 25 answers
        // true twice and then false. Returning straight after the erase matters, because the
        // iterator is no longer valid.
        for (auto it = SegmentStarts.begin(); it != SegmentStarts.end(); ++it)
            if (z >= *it) {
                SegmentStarts.erase(it);
                return true;
            }
        return false;
    }
    // Only noted: a reset does not put a used start back into SegmentStarts.
    void ResetSegment(int z) override { SegmentResets.push_back(z); }
    void Construct(std::shared_ptr<engine::GameObject>) override {}
    void Dispose() override {}
    // One row long, at the obstacle's own offset.
    OffsettedGridPosition GetColliderShapeForObstacle(const Tumblewick::Level::Runtime::Obstacle& obstacle, engine::Vector3Int cell) override {
        // The offset is added to the row, so an obstacle in row 10 with an offset of 0.5 covers
        // 10.5 to 11.5. Its size in rows is ignored.
        return OffsettedGridPosition(cell.X, cell.Y, static_cast<float>(cell.Z) + obstacle.GetCurrentZOffset(), 1.f);
    }
    int GetGoalTargetAmount() override { return GoalTarget; }
    Tumblewick::Level::Data::LevelGoalType GetGoalType() override { return Tumblewick::Level::Data::LevelGoalType::ReachEnd; }
    Tumblewick::Level::Data::CurveDirection GetLevelCurveDirection() override { return CurveDirection; }
    int GetLevelLength() override { return Length; }
    int GetPathWidth() override { return Grid.Lanes(); }
    engine::Vector3Int GetNextCheckpoint(int rowIndex) override { return Checkpoint ? *Checkpoint : engine::Vector3Int{1, 0, rowIndex}; }
    std::vector<std::shared_ptr<Tumblewick::Level::Runtime::Collectable>>& GetSegmentCollectables() override { return Collectables; }
    Tumblewick::Level::CollisionGrid& GetSegmentCollisionMatrix() override { return Grid; }
    Tumblewick::Level::Data::CurveTypes GetSegmentCurve() override { return Curve; }
    Tumblewick::Level::Data::PathTypes GetSegmentPathType() override { return PathType; }
    float GetSegmentSpeed(int) override { return SegmentSpeed; }
    // Points at the member, so the pointer holds as long as the fake does and the row makes no
    // difference.
    const std::string* GetBlockId(int) override { return &Block; }
    std::vector<Tumblewick::Level::Data::TriggerableActionsDataContainer>& GetTriggerableActionsContainers() override { return Entries; }
    bool IsInitialized() override { return Initialized; }
    // Does nothing, so Collectables keeps an item after it was taken; a test cannot use the list
    // to see the removal.
    void RemoveCollectable(const Tumblewick::Level::Runtime::Collectable&) override {}
    void UpdateSegmentMatrix(int lane, int y, int row, const std::shared_ptr<Tumblewick::Level::Runtime::Obstacle>& obstacle) override {
        // Grid layers are one higher than y: an obstacle at y 0 is stored in layer 1, and y -1
        // would be layer 0. Tests that fill or read Grid directly must add the same 1.
        Grid.Set(lane, y + 1, row, obstacle);
    }
    std::shared_ptr<Tumblewick::Level::Data::WorldData> GetCurrentWorldData() override { return nullptr; }
};

} // namespace runnertest
