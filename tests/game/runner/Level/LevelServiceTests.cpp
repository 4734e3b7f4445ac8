/*
 * Builds levels from a small content pack and checks what the level service then reports: the
 * blocks placed, the objects in the grid, and the speed, checkpoint, segment and collider shape at
 * given rows. The fixture opens the pack, gives its root to the runner world and puts a recording
 * listener on the bus before a test body runs, so events of the first build are caught. Tests then
 * set the user's level where needed, build and query. The rows expected at level 1 follow from one
 * layout: b0 on rows 0 to 9, b1 on 10 to 29, b2 on 30 to 39 and again on 40 to 49.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "game/data/DataStructures/Utils.h"
#include "game/runner/GameActions/PipeSpinning/GameActionPipeSpinning.h"
#include "game/runner/Level/Data/TriggerData.h"
#include "game/runner/Level/Events/LevelServiceInitializedEvent.h"
#include "game/runner/Level/Events/SegmentChangedEvent.h"
#include "game/runner/Level/Runtime/Collectable.h"
#include "game/runner/Level/Runtime/Obstacle.h"
#include "tests/game/runner/support/AssemblyPack.h"
#include "tests/game/runner/support/RunnerFixture.h"

namespace Data = Tumblewick::Level::Data;
namespace GameActions = Tumblewick::GameActions;
namespace DataStructures = Tumblewick::DataStructures;
namespace Runtime = Tumblewick::Level::Runtime;
namespace Events = Tumblewick::Level::Events;
using Tumblewick::SegmentChangedEvent;
using runnertest::RunnerWorld;

namespace {

// Keeps what the bus delivers so a test can compare whole sequences at once. It handles two event
// types, so it has to be added to the bus once for each.
class SegmentChanges : public Hearthkit::EventBus::IEventListener<SegmentChangedEvent>,
                       public Hearthkit::EventBus::IEventListener<Events::LevelServiceInitializedEvent> {
public:
    std::vector<std::pair<std::string, std::string>> Changes; // (new, previous)
    int Initialized = 0;
    engine::Task<> OnEvent(std::shared_ptr<SegmentChangedEvent> e) override {
        // Either segment may be null, as the previous one is on the first change, so "-" stands in
        // for a missing name.
        Changes.emplace_back(e->NewSegmentData ? e->NewSegmentData->Name() : "-",
                             e->PreviousSegmentData ? e->PreviousSegmentData->Name() : "-");
        return engine::Task<>::Completed();
    }
    engine::Task<> OnEvent(Events::LevelServiceInitializedEvent) override {
        ++Initialized;
        return engine::Task<>::Completed();
    }
};

class LevelServiceTest : public ::testing::Test {
protected:
    // PackRoot() runs while world is being initialized, so pack and db must be declared above
    // world: members are constructed in declaration order, not in the order written here. The
    // listener is declared last, but it is needed only in the body, when all members exist.
    LevelServiceTest() : world(PackRoot()) {
        world.bus->AddListener<SegmentChangedEvent>(listener);
        world.bus->AddListener<Events::LevelServiceInitializedEvent>(listener);
    }
    // Has a side effect besides returning the path: it fills db, which stays open as long as the
    // fixture does.
    std::filesystem::path PackRoot() {
        db = pack.Open();
        return db->Index().Root();
    }
    std::vector<std::string> BlockOrder() const {
        std::vector<std::string> ids;
        for (const auto& block : world.levels->BlocksToInstantiate) ids.push_back(block->Id());
        return ids;
    }
    // Takes layers counted from the ground, while the matrix has the hole level at index 0. Layer
    // 0 here is matrix layer 1, and layer -1 would read the hole level.
    std::shared_ptr<Runtime::Obstacle> At(int lane, int layer, int row) {
        return world.levels->GetSegmentCollisionMatrix().Get(lane, layer + 1, row);
    }

    runnertest::ContentPack pack = runnertest::AssemblyPack();
    std::unique_ptr<engine::content::ContentDatabase> db;
    RunnerWorld world;
    std::shared_ptr<SegmentChanges> listener = std::make_shared<SegmentChanges>();
};

} // namespace

// Level 1 has five slots. Four get blocks, with the segment behind b2 used twice because no fresh
// one fits the fourth, and the slot left over gives the one error without stopping the build.
TEST_F(LevelServiceTest, DefaultOrderTakesFreshSegmentsFirstThenTheLastUsedMatchAndSkipsASlotNothingFits) {
    world.Build();
    EXPECT_EQ(BlockOrder(), (std::vector<std::string>{"b0", "b1", "b2", "b2"}));
    // 10 rows of b0, 20 of b1 and twice 10 of b2. The unmatched slot adds no rows.
    EXPECT_EQ(world.levels->GetLevelLength(), 50);
    const auto errors = world.log.Conditions(engine::LogType::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], R"(There is no segment that matches with requested prerequisites: {"Difficulty":2,"Speed":10.0})");
    EXPECT_EQ(listener->Initialized, 1);
    EXPECT_TRUE(world.levels->IsInitialized());
    EXPECT_EQ(world.levels->GetGoalTargetAmount(), 50);
}

TEST_F(LevelServiceTest, RandomOrderTakesTheFirstSegmentOfTheSeededShuffle) {
    world.user->Level = 2;
    std::set<std::string> seen;
    for (int seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE(seed);
        // A second generator with the same seed replays the shuffle, so the expected name is
        // computed, not written down. This holds only while the build's shuffle makes the first
        // draws from its generator and starts from the same order, S1a before S1b.
        engine::SystemRandom expected(seed);
        std::vector<std::string> order{"S1a", "S1b"};
        DataStructures::Utils::Shuffle(expected, order);
        world.Build(seed);
        // Must stop the test on failure, since the next line indexes element 0.
        ASSERT_EQ(world.levels->SegmentDictionary.size(), 1u);
        EXPECT_EQ(world.levels->SegmentDictionary[0].second->Name(), order[0]);
        seen.insert(order[0]);
    }
    // Without this check the loop could pass on seeds that all give the same order, and would then
    // not tell a shuffle from a fixed choice.
    EXPECT_EQ(seen.size(), 2u) << "the seeds should exercise both orders";
    EXPECT_EQ(world.levels->GetLevelCurveDirection(), Data::CurveDirection::Left);
}

TEST_F(LevelServiceTest, TheLevelNumberIsClampedToTheWorld) {
    // The slot count shows which level was loaded: five for level 1, one for level 2. Level 7 ends
    // up on the last level silently, while 0 and -3 end up on the first with a warning.
    struct Case {
        int Level;
        std::size_t Slots;
        bool Warned;
    } cases[] = {{7, 1, false}, {2, 1, false}, {1, 5, false}, {0, 5, true}, {-3, 5, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Level);
        world.user->Level = c.Level;
        // The world is shared by all cases, so the warning from level 0 would otherwise still be
        // there to satisfy the check for level -3.
        world.log.Clear();
        world.Build();
        EXPECT_EQ(world.levels->LevelData->NodesPrerequisites().size(), c.Slots);
        bool warned = false;
        for (const auto& line : world.log.Conditions(engine::LogType::Warning)) warned |= line.find("is not a level") != std::string::npos;
        EXPECT_EQ(warned, c.Warned);
    }
}

TEST_F(LevelServiceTest, ObstaclesFillTheirGridCellsAndWritesOutsideTheGridAreRefused) {
    world.Build();
    const auto& grid = world.levels->GetSegmentCollisionMatrix();
    EXPECT_EQ(grid.Layers(), 4); // hole level, ground, two more (the largest layer count is 3)
    // An obstacle several layers high is one object referenced from each cell it fills, so the
    // reads below compare pointers.
    auto tall = At(1, 0, 2);
    ASSERT_TRUE(tall);
    EXPECT_EQ(At(1, 1, 2), tall);
    EXPECT_EQ(At(1, 2, 2), tall) << "its third layer, the block's top one";
    EXPECT_EQ(At(1, 3, 2), nullptr) << "outside the grid: read as nothing";
    EXPECT_EQ(At(1, 0, 3), nullptr);
    // The count is still the one from the build, which shows that reading outside the grid logs
    // nothing, unlike writing there.
    EXPECT_EQ(world.log.Count(engine::LogType::Error), 1u) << "only the unmatched slot's error";
    EXPECT_EQ(tall->GetTransform()->Position(), engine::Vector3(1, 0, 2));
    EXPECT_EQ(tall->BlockId, "b0");

    // Row 6 of b2, whose first placement starts at row 30. The second starts at 40, so the same
    // obstacle appears again at row 46.
    auto wide = At(0, 0, 36);
    ASSERT_TRUE(wide);
    EXPECT_EQ(At(0, 0, 37), wide);
    EXPECT_NE(At(0, 0, 46), wide) << "the second placement of the block is another object";
    // Needed beside the inequality above, which an empty cell would pass too.
    EXPECT_TRUE(At(0, 0, 46));

    // Writes outside are refused with one error line each.
    world.levels->UpdateSegmentMatrix(3, 0, 0, tall);
    // Row 50 is the first one past the end, as rows run from 0 to 49; lane 3 in the call before is
    // likewise one past the last lane. With the build's own error that makes three.
    world.levels->UpdateSegmentMatrix(0, 0, 50, tall);
    EXPECT_EQ(world.log.Count(engine::LogType::Error), 3u);
    // Null is a valid value to write inside the grid: it empties the cell.
    world.levels->UpdateSegmentMatrix(1, 0, 2, nullptr);
    EXPECT_EQ(At(1, 0, 2), nullptr);
}

// Mirroring turns lane x into 2 - x, so lanes 0 and 2 trade places and lane 1 stays. Rows only get
// the block's offset: row 4 of b1 becomes 10 + 4 = 14.
TEST_F(LevelServiceTest, AMirroredBlockSwapsOuterLanesButKeepsItsPipeAndTriggers) {
    world.Build();
    // B1 at offset 10: its obstacle at lane 0 row 4 stands on lane 2, its collectable x 0 at 2.
    auto longObstacle = At(2, 0, 14);
    ASSERT_TRUE(longObstacle);
    EXPECT_EQ(At(0, 0, 14), nullptr);
    EXPECT_EQ(longObstacle->GridPosition(), engine::Vector3Int(2, 0, 14));
    const auto& collectables = world.levels->GetSegmentCollectables();
    ASSERT_EQ(collectables.size(), 2u);
    EXPECT_EQ(collectables[0]->GetTransform()->LocalPosition(), engine::Vector3(0, 0.5f, 3));
    EXPECT_EQ(collectables[1]->GetTransform()->LocalPosition(), engine::Vector3(2, 0.5f, 11));
    EXPECT_EQ(world.levels->GetNextCheckpoint(11), engine::Vector3Int(2, 0, 20));

    // The pipe comes first, as authored (right side off), then the lane trigger as authored.
    auto& containers = world.levels->GetTriggerableActionsContainers();
    ASSERT_EQ(containers.size(), 2u);
    EXPECT_EQ(containers[0].BlockPositionZ, 10);
    // The cast gives null for a condition of another type, so the assertion after it checks the
    // type as well as guarding the access to Z.
    auto start = std::dynamic_pointer_cast<Data::TriggerDataZ>(containers[0].StartConditions.at(0));
    ASSERT_TRUE(start);
    EXPECT_EQ(start->Z(), 11);
    auto pipe = std::dynamic_pointer_cast<GameActions::PipeSpinning::GameActionPipeSpinning>(containers[0].ActionEvent.at(0));
    ASSERT_TRUE(pipe);
    EXPECT_FALSE(pipe->HighwayPipeSettings().SpinStartsOnRightSide);
    EXPECT_NEAR(pipe->HighwayPipeSettings().SpinAxisPosition().Y, 2.598f, 0.001f);
    auto end = std::dynamic_pointer_cast<Data::TriggerDataZ>(pipe->EndConditions().at(0));
    ASSERT_TRUE(end);
    EXPECT_EQ(end->Z(), 14);
    Data::TriggerValidationData leftLane;
    // Lane 0 is the left one. A condition mirrored along with the obstacles would wait for lane 2
    // and reject this move.
    leftLane.CharacterMovedLanes->NewLane = 0;
    EXPECT_TRUE(containers[1].StartConditions.at(0)->Validate(leftLane)) << "the lane condition keeps its authored side";
    EXPECT_EQ(containers[1].ActionEvent.at(0), world.world->Levels()->Collection()->at(0)->SegmentsEligible()[0]
                                                   ->BlocksData()[0]->Collectables()[0]->CollectableData()->GameAction());
}

TEST_F(LevelServiceTest, SpeedCheckpointAndBlockQueriesAtTheirBoundaries) {
    EXPECT_EQ(world.levels->GetSegmentSpeed(0), 0.f) << "before any build";
    world.Build();
    struct SpeedCase {
        int Row;
        float Speed;
    } speeds[] = {{0, 10}, {9, 10}, {10, 12}, {49, 12}, {50, 12}, {500, 12}};
    // Row 10 already has the next segment's speed. Rows past the end keep the last segment's
    // speed, so callers get a usable value there.
    for (const auto& c : speeds) EXPECT_EQ(world.levels->GetSegmentSpeed(c.Row), c.Speed) << c.Row;

    struct CheckpointCase {
        int Row;
        engine::Vector3Int Expected;
    } checkpoints[] = {{0, {1, 0, 0}}, {1, {2, 0, 20}}, {20, {2, 0, 20}}, {21, {2, 0, 35}}, {46, {2, 0, 45}}, {90, {2, 0, 45}}};
    // A checkpoint on the asked row counts as the next one: 20 gives 20, 21 gives 35. Once none
    // lies ahead, as from row 46, the last one is returned.
    for (const auto& c : checkpoints) EXPECT_EQ(world.levels->GetNextCheckpoint(c.Row), c.Expected) << c.Row;

    struct BlockCase {
        int Row;
        const char* Id;
    } blocks[] = {{0, "b0"}, {9, "b0"}, {10, "b1"}, {29, "b1"}, {30, "b2"}, {49, "b2"}};
    for (const auto& c : blocks) {
        const std::string* id = world.levels->GetBlockId(c.Row);
        ASSERT_TRUE(id) << c.Row;
        EXPECT_EQ(*id, c.Id) << c.Row;
    }
    // Unlike the speed and checkpoint queries, this one does not fall back to the last block, so
    // callers must handle null past the end.
    EXPECT_EQ(world.levels->GetBlockId(50), nullptr);
}

TEST_F(LevelServiceTest, SegmentChangesSelectTheFirstSegmentOnceThenEachAtItsEndRow) {
    world.Build();
    std::vector<int> changedAt;
    // Runs past the level's 50 rows on purpose, to see what the calls do after the last segment.
    // The rows go up one by one because a call that returns true also moves the service on to the
    // next segment.
    for (int z = 0; z <= 55; ++z)
        if (world.levels->CheckSegmentChange(z)) changedAt.push_back(z);
    EXPECT_EQ(changedAt.front(), 0);
    EXPECT_EQ(std::vector<int>(changedAt.begin(), changedAt.begin() + 4), (std::vector<int>{0, 10, 30, 40}));
    EXPECT_EQ(changedAt[4], 50) << "past the last segment every call is true";
    using Change = std::pair<std::string, std::string>;
    // Rows 50 to 55 returned true as well but sent no event, hence four entries. S1b following
    // itself is still reported, since two slots in a row use it.
    EXPECT_EQ(listener->Changes, (std::vector<Change>{{"Start", "-"}, {"S1a", "Start"}, {"S1b", "S1a"}, {"S1b", "S1b"}}));
    EXPECT_EQ(world.levels->GetSegmentPathType(), Data::PathTypes::Bonus);

    listener->Changes.clear();
    // Row 15 lies in S1a, on rows 10 to 29. A reset selects that segment and reports it with no
    // previous one, and the next change is then due at row 30.
    world.levels->ResetSegment(15);
    EXPECT_EQ(listener->Changes, (std::vector<Change>{{"S1a", "-"}}));
    EXPECT_EQ(world.levels->GetSegmentCurve(), Data::CurveTypes::Hill);
    EXPECT_FALSE(world.levels->CheckSegmentChange(29));
    EXPECT_TRUE(world.levels->CheckSegmentChange(30));

    // A second build starts over: the first change selects the first segment with no previous one.
    world.Build();
    listener->Changes.clear();
    EXPECT_TRUE(world.levels->CheckSegmentChange(0));
    EXPECT_EQ(listener->Changes, (std::vector<Change>{{"Start", "-"}}));
}

TEST_F(LevelServiceTest, ColliderShapesOfMultiRowObstacles) {
    world.Build();
    // The collider value scales the whole obstacle, and the result is cut up by rows. Size 3 at
    // 0.5 is 1.5 long around row 15, so it spans 14.25 to 15.75. Row 14 covers 13.5 to 14.5 and
    // keeps 14.25 to 14.5: centre 14.375, length 0.25. The middle row is covered whole, and the
    // far one mirrors the near one.
    struct Case {
        engine::Vector3Int Cell;
        float Z, Length;
    } cases[] = {
        {{0, 0, 5}, 5.f, 0.8f},        // size 1, collider 0.8
        {{2, 0, 14}, 14.375f, 0.25f},  // size 3, collider 0.5: near edge
        {{2, 0, 15}, 15.f, 1.f},       // middle
        {{2, 0, 16}, 15.625f, 0.25f},  // far edge
        {{0, 0, 36}, 36.f, 1.f},       // size 2, collider 1: both rows whole
        {{0, 0, 37}, 37.f, 1.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Cell.Z);
        auto obstacle = At(c.Cell.X, c.Cell.Y, c.Cell.Z);
        ASSERT_TRUE(obstacle);
        const auto shape = world.levels->GetColliderShapeForObstacle(*obstacle, c.Cell);
        EXPECT_EQ(shape.Lane, c.Cell.X);
        EXPECT_FLOAT_EQ(shape.Z, c.Z);
        EXPECT_FLOAT_EQ(shape.ZLength, c.Length);
    }
}

TEST_F(LevelServiceTest, TheLevelEndFollowsTheLastPathTypeAndANewBuildReturnsThePreviousObjects) {
    auto first = world.Build();
    auto end = first->GetTransform()->Find("LevelEndBonus");
    ASSERT_TRUE(end) << "the last segment is a bonus path";
    EXPECT_EQ(end->Position(), engine::Vector3(0, 0, 50));
    // Read before the second build, which empties this object.
    const int placed = first->GetTransform()->ChildCount();
    EXPECT_GT(placed, 8);

    world.user->Level = 2;
    world.levels->SeedRandom(1);
    auto second = world.scene->CreateGameObject("Level2");
    auto build = world.levels->ConstructAsync(second);
    // The checks below read the finished level, so the build has to complete within the call; a
    // task still pending fails here with its reason.
    ASSERT_TRUE(build.IsCompletedSuccessfully()) << RunnerWorld::Failure(build);
    EXPECT_EQ(first->GetTransform()->ChildCount(), 0) << "the previous build went back to the pools";
    // Which segment level 2 gets depends on the shuffle, so the expected end object is taken from
    // the segment chosen.
    const bool bonus = world.levels->SegmentDictionary[0].second->PathType() == Data::PathTypes::Bonus;
    EXPECT_TRUE(second->GetTransform()->Find(bonus ? "LevelEndBonus" : "LevelEnd"));
}

// Does without the fixture, whose constructor opens the pack before a test body could change it.
TEST(LevelServiceGroups, AGroupThatResolvesToNothingPlacesNoObstacleAndTheBuildGoesOn) {
    auto pack = runnertest::AssemblyPack();
    // Replaces the barrier's data before the pack is opened. The group's one item has a weight so
    // tiny that the draw is expected to pick nothing.
    pack.Set("Barrier.json", R"({"$type": "ObstacleDataGroup", "Id": "barrier", "ObstacleDataList": {"Items": [
        {"Item": {"$type": "ObstacleData", "Id": "rare", "AssetAddress": "BarrierTemplate"}, "Weight": 0.000001}]}})");
    auto db = pack.Open();
    RunnerWorld world(db->Index().Root());
    world.Build();
    // The matrix is read directly here, so ground is layer 1. With the unchanged pack an obstacle
    // stands in this cell.
    EXPECT_EQ(world.levels->GetSegmentCollisionMatrix().Get(0, 1, 5), nullptr);
    EXPECT_TRUE(world.levels->GetSegmentCollisionMatrix().Get(1, 1, 2)) << "the block's other obstacles are placed";
    EXPECT_TRUE(world.levels->IsInitialized());
    bool warned = false;
    for (const auto& line : world.log.Conditions(engine::LogType::Warning)) warned |= line.find("resolved to nothing") != std::string::npos;
    EXPECT_TRUE(warned);
}
