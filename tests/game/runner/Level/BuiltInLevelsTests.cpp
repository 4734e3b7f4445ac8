#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "game/runner/Level/Runtime/Ferret/ObstacleFerret.h"
#include "game/runner/Level/Data/LevelData.h"
#include "game/runner/Level/Data/ObstacleData.h"
#include "game/runner/Level/Runtime/ObstacleDynamic.h"
#include "tests/game/runner/support/RunnerFixture.h"

namespace Data = Tumblewick::Level::Data;
using runnertest::RunnerWorld;

namespace {

std::filesystem::path BuiltInContent() { return std::filesystem::path(TW_SOURCE_DIR) / "content"; }

} // namespace

TEST(BuiltInLevels, EveryLevelBuildsWithoutErrorsAndEndsWhereItsGoalSays) {
    RunnerWorld world(BuiltInContent());
    ASSERT_EQ(world.world->Levels()->Count(), 2);
    for (int level = 1; level <= 2; ++level) {
        SCOPED_TRACE(level);
        world.user->Level = level;
        world.log.Clear();
        world.Build(level);
        EXPECT_EQ(world.log.Count(engine::LogType::Error), 0u);
        EXPECT_EQ(world.levels->GetLevelLength(), world.levels->GetGoalTargetAmount());
        EXPECT_EQ(world.levels->LevelData, (*world.world->Levels())[level - 1]);
    }
}

TEST(BuiltInLevels, TheSecondLevelShufflesItsSegmentsAndEndsOnItsBonusPath) {
    RunnerWorld world(BuiltInContent());
    world.user->Level = 2;
    std::set<std::string> secondSegments;
    for (int seed = 1; seed <= 6; ++seed) {
        auto container = world.Build(seed);
        EXPECT_EQ(world.levels->SegmentDictionary.back().second->PathType(), Data::PathTypes::Bonus);
        EXPECT_TRUE(container->GetTransform()->Find("LevelEndBonus"));
        secondSegments.insert(world.levels->SegmentDictionary[1].second->Name());
    }
    EXPECT_GT(secondSegments.size(), 1u);
    EXPECT_EQ(world.levels->GetLevelCurveDirection(), Data::CurveDirection::Right);
}

TEST(BuiltInLevels, TheFerretsCarryTheirHoleAndTwoThrowsWithTheirBombs) {
    RunnerWorld world(BuiltInContent());
    world.user->Level = 2;
    auto container = world.Build(1);
    auto shows = container->GetComponentsInChildren<Tumblewick::ObstacleFerret>(true);
    ASSERT_FALSE(shows.empty());
    for (const auto& show : shows) {
        ASSERT_TRUE(show->HoleObstacleData());
        EXPECT_TRUE(show->HoleObstacleData()->IsHole());
        ASSERT_EQ(show->ThrowBombTimestamps.size(), 2u);
        for (const auto& stamp : show->ThrowBombTimestamps) {
            ASSERT_TRUE(stamp.Bomb.Get()) << stamp.Bomb.Path();
            EXPECT_TRUE(stamp.Bomb.Get()->GetTransform()->IsChildOf(*show->GetTransform()));
        }
    }
}
