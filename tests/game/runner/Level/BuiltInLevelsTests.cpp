/*
 * Builds the two levels from the content folder and checks properties that depend on their data:
 * lengths and goals, which lane each collectable belongs to, the lookup of collectables near the
 * hero, segment shuffling and the ferrets' bombs. Each test makes a RunnerWorld, sets the user's
 * level and then calls Build, which fills the level service that the checks read. The collectable
 * tests sweep a hero position through lanes, heights and track positions and compare the answers
 * with a direct check of each item.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <vector>
#include <string>

#include "engine/core/Transform.h"
#include "game/data/DataStructures/OffsettedGridPositionExtensions.h"
#include "game/runner/Level/Data/CollectableData.h"
#include "game/runner/Level/Runtime/Collectable.h"
#include "game/runner/Level/Runtime/Ferret/ObstacleFerret.h"
#include "game/runner/Level/Data/LevelData.h"
#include "game/runner/Level/Data/ObstacleData.h"
#include "game/runner/Level/Runtime/ObstacleDynamic.h"
#include "tests/game/runner/support/RunnerFixture.h"

namespace Data = Tumblewick::Level::Data;
using runnertest::RunnerWorld;

namespace {

std::filesystem::path BuiltInContent() { return std::filesystem::path(TW_SOURCE_DIR) / "content"; }

// Whether the hero's box holds the point of the collectable's sphere nearest his point.
bool Touches(const Tumblewick::Level::Runtime::Collectable& collectable, Tumblewick::DataStructures::OffsettedGridPosition hero) {
    using Tumblewick::DataStructures::OffsettedGridPositionExtensions;
    const engine::Vector3 p = collectable.GetTransform()->Position();
    const engine::Vector3 offset = OffsettedGridPositionExtensions::ToVector3(hero) - p;
    // A vector of almost no length has no usable direction, so zero is used and the point tested
    // below is the sphere's centre.
    const engine::Vector3 dir = offset.Magnitude() <= 0.00001f ? engine::Vector3::Zero() : offset.Normalized();
    const float radius = collectable.CollectableDataContainer()->CollectableData()->ColliderRadius();
    // Steps one radius from the centre toward the hero: with him 1 away and a radius of 0.3, the
    // tested point lies 0.3 from the centre.
    return OffsettedGridPositionExtensions::Contains(hero, p + dir * radius);
}

} // namespace

TEST(BuiltInLevels, EveryLevelBuildsWithoutErrorsAndEndsWhereItsGoalSays) {
    RunnerWorld world(BuiltInContent());
    // The loops here run over levels 1 and 2 by hand, so adding a level fails this line until they
    // are extended.
    ASSERT_EQ(world.world->Levels()->Count(), 2);
    for (int level = 1; level <= 2; ++level) {
        SCOPED_TRACE(level);
        world.user->Level = level;
        // Cleared before each build, so an error counted below belongs to this level.
        world.log.Clear();
        // User::Level, set above, selects the level; the argument is the seed, as the shuffling
        // test below shows by varying it alone.
        world.Build(level);
        EXPECT_EQ(world.log.Count(engine::LogType::Error), 0u);
        EXPECT_EQ(world.levels->GetLevelLength(), world.levels->GetGoalTargetAmount());
        // Levels are numbered from 1 but stored from 0, so level 1 is entry 0.
        EXPECT_EQ(world.levels->LevelData, (*world.world->Levels())[level - 1]);
    }
}

// Every built-in coin and pickup is taken only from its own lane: a hero in another lane, at any
// level near it and any point along the track around it, never collects it; one in its lane does.
TEST(BuiltInLevels, EveryCollectableIsTakenOnlyFromItsOwnLane) {
    using Tumblewick::DataStructures::OffsettedGridPosition;
    RunnerWorld world(BuiltInContent());
    for (int level = 1; level <= 2; ++level) {
        world.user->Level = level;
        world.Build(level);
        const auto collectables = world.levels->GetSegmentCollectables();
        // Without this an empty list would skip the loop and pass with nothing checked.
        ASSERT_FALSE(collectables.empty());
        for (const auto& collectable : collectables) {
            // The riders of a car wait, hidden, until it drives off down its lane.
            if (!collectable->IsActiveAndEnabled()) continue;
            const engine::Vector3 p = collectable->GetTransform()->Position();
            const std::string& id = collectable->CollectableDataContainer()->CollectableData()->Id();
            SCOPED_TRACE("level " + std::to_string(level) + ": " + id + " at " + std::to_string(p.X) + ", " + std::to_string(p.Y) + ", " +
                         std::to_string(p.Z));
            // The lane is the nearest whole X and the level the whole part of Y: an item at X 1.0
            // and Y 1.5 is in lane 1 on level 1.
            const int lane = static_cast<int>(std::lround(p.X));
            const int floor = static_cast<int>(std::floor(p.Y));
            // Moves the hero from 1.5 before the item to 0.5 past it in steps of 0.01 and returns
            // the first position that collects it. NaN means never, since no real position can be
            // mistaken for it.
            auto sweep = [&](int heroLane, int heroLevel) {
                for (int k = -150; k <= 50; ++k) {
                    const float z = p.Z + static_cast<float>(k) * 0.01f;
                    if (collectable->HandleCollection(OffsettedGridPosition(heroLane, heroLevel, z, 0.5f))) return z;
                }
                return NAN;
            };
            // For an item in one of the three lanes this makes six sweeps: two other lanes, each
            // on the level below, at and above the item.
            for (int other = 0; other < 3; ++other)
                for (int heroLevel = floor - 1; heroLevel <= floor + 1; ++heroLevel)
                    if (other != lane) {
                        EXPECT_TRUE(std::isnan(sweep(other, heroLevel))) << "taken from lane " << other << ", level " << heroLevel;
                    }
            // Guards the checks above: an item that could not be taken at all would pass them too.
            EXPECT_FALSE(std::isnan(sweep(lane, floor))) << "not even from its own lane";
        }
    }
}

TEST(BuiltInLevels, TheCollectablesNearTheHeroAreEveryOneHeCanTouchInPlacementOrderAndFewOthers) {
    RunnerWorld world(BuiltInContent());
    for (int level = 1; level <= 2; ++level) {
        SCOPED_TRACE(level);
        world.user->Level = level;
        world.Build(level);
        const auto& all = world.levels->GetSegmentCollectables();
        // A level with only a few items would make the "less than half" limit at the end
        // meaningless.
        ASSERT_GT(all.size(), 20u);
        // Reused for every position, so GetCollectablesNear has to replace its content; leftovers
        // would break the order check below.
        std::vector<Tumblewick::Level::Runtime::Collectable*> near;
        std::size_t touching = 0, most = 0;
        const float length = static_cast<float>(world.levels->GetLevelLength());
        for (int lane = 0; lane < 3; ++lane)
            for (int y = 0; y < 3; ++y)
                for (float z = -3.f; z < length + 3.f; z += 0.05f) {
                    const Tumblewick::DataStructures::OffsettedGridPosition hero(lane, y, z, 0.5f);
                    world.levels->GetCollectablesNear(hero, near);
                    most = std::max(most, near.size());
                    auto at = all.begin();
                    for (auto* collectable : near) {
                        // The search only moves forward through the level's list. With A, B, C in
                        // the level, a result of A, C passes, but C, A fails because nothing after
                        // C matches A.
                        at = std::find_if(at, all.end(), [&](const auto& entry) { return entry.get() == collectable; });
                        ASSERT_NE(at, all.end()) << "near lists each once, in the level's order, at z " << z;
                        // Steps past the match, so the same item listed twice is not found again
                        // and fails.
                        ++at;
                    }
                    // The opposite direction: every item in the level is tested directly, and each
                    // one the hero touches must be in the lookup's result.
                    for (const auto& collectable : all)
                        if (Touches(*collectable, hero)) {
                            ++touching;
                            ASSERT_NE(std::find(near.begin(), near.end(), collectable.get()), near.end())
                                << "a touched collectable left out at lane " << lane << ", level " << y << ", z " << z;
                        }
                }
        // Shows that the sweep met items at all; otherwise the check for left-out ones would never
        // have run.
        EXPECT_GT(touching, 0u);
        // The longest result at any position must stay under half the level: with 41 items the
        // limit is 20, so at most 19.
        EXPECT_LT(most, all.size() / 2) << "only the rows around the hero";
    }
}

TEST(BuiltInLevels, TheSecondLevelShufflesItsSegmentsAndEndsOnItsBonusPath) {
    RunnerWorld world(BuiltInContent());
    world.user->Level = 2;
    std::set<std::string> secondSegments;
    for (int seed = 1; seed <= 6; ++seed) {
        // Only the seed changes between rounds; the level stays 2.
        auto container = world.Build(seed);
        EXPECT_EQ(world.levels->SegmentDictionary.back().second->PathType(), Data::PathTypes::Bonus);
        EXPECT_TRUE(container->GetTransform()->Find("LevelEndBonus"));
        // Entry 1 is the second segment. Its name is collected from all six seeds, and more than
        // one distinct name proves that the order varies.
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
        // Stops the test here when the hole data is absent, since the next line dereferences it.
        ASSERT_TRUE(show->HoleObstacleData());
        EXPECT_TRUE(show->HoleObstacleData()->IsHole());
        ASSERT_EQ(show->ThrowBombTimestamps.size(), 2u);
        for (const auto& stamp : show->ThrowBombTimestamps) {
            ASSERT_TRUE(stamp.Bomb.Get()) << stamp.Bomb.Path();
            // The bomb must sit under this ferret's own transform, so a reference that resolves to
            // another ferret's bomb fails.
            EXPECT_TRUE(stamp.Bomb.Get()->GetTransform()->IsChildOf(*show->GetTransform()));
        }
    }
}
