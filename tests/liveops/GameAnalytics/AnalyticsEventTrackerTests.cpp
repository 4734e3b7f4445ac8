/*
 * Checks that one tracker call becomes exactly one analytics event with the expected name and
 * parameters. A recording service stands where the back end would be, and each row of a table
 * pairs a call with the event it must produce. A separate test follows the pooled parameter
 * dictionary through a send that throws.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/pools/CollectionPool.h"
#include "liveops/GameAnalytics/AnalyticsEventTracker.h"
#include "tests/framework/services/BootFakes.h"

namespace {

using Hearthkit::Analytics::AnalyticsParameters;
using Hearthkit::Analytics::AnalyticsValue;
using Tumblewick::Analytics::AnalyticsEventTracker;
using Pairs = std::vector<std::pair<std::string, AnalyticsValue>>;

// Copies the parameters in iteration order. Two vectors of pairs are equal only when their entries
// stand in the same places, so a swapped pair fails the comparison.
Pairs InOrder(const AnalyticsParameters& parameters) {
    Pairs pairs;
    for (const auto& [key, value] : parameters) pairs.emplace_back(key, value);
    return pairs;
}

// One row of the table. Call hides which tracker method is used and with what arguments, so a
// single test body serves every event. Name becomes part of the test's name, so it must be unique
// and use only letters, digits and underscores.
struct TrackCase {
    const char* Name;
    std::function<void(AnalyticsEventTracker&)> Call;
    std::string Event;
    Pairs Parameters;
};

// GoogleTest finds this function through the argument's namespace and prints the row's name in its
// messages instead of the raw bytes of the struct.
void PrintTo(const TrackCase& c, std::ostream* os) { *os << c.Name; }

class AnalyticsEventTrackerTest : public ::testing::TestWithParam<TrackCase> {};

// Names, order and value types as the analytics back ends receive them: ints as 32-bit, speed as float.
TEST_P(AnalyticsEventTrackerTest, SendsItsParametersInOrder) {
    auto analytics = std::make_shared<tests::RecordingAnalytics>();
    AnalyticsEventTracker tracker(analytics);
    GetParam().Call(tracker);
    // The lines below index the first event, so a wrong count has to end the test here.
    ASSERT_EQ(analytics->Events.size(), 1u);
    EXPECT_EQ(analytics->Events[0].Name, GetParam().Event);
    EXPECT_EQ(InOrder(analytics->Events[0].Parameters), GetParam().Parameters);
}

// Typed constants keep the expected integers at 32 bits, whatever the table's braces would make of
// a plain literal.
const std::int32_t Three = 3, Four = 4, One = 1, Seven = 7, Two = 2;

// The rocket row passes -1 as its number and expects no powerup_data_int at all. The tutorial row
// passes step 0 and expects index 1. The last lambda names each test after its row, so one can be
// run alone by a filter that ends in, say, /RocketCompleted.
INSTANTIATE_TEST_SUITE_P(
    Events, AnalyticsEventTrackerTest,
    ::testing::Values(
        TrackCase{"RunStarted", [](auto& t) { t.TrackRunStarted(3); }, "GAME_LEVEL_STARTED", {{"level_id", Three}}},
        TrackCase{"LevelCompleted", [](auto& t) { t.TrackLevelCompleted(3); }, "GAME_LEVEL_COMPLETED", {{"level_id", Three}}},
        TrackCase{"RunLost",
                  [](auto& t) { t.TrackRunLost(3, 12.5f, "b7", "o2", 4); },
                  "GAME_LEVEL_LOST",
                  {{"level_id", Three}, {"speed", 12.5f}, {"block_id", std::string("b7")}, {"obstacle_id", std::string("o2")}, {"row", Four}}},
        TrackCase{"Revived",
                  [](auto& t) { t.TrackRevived("ad", 3, 12.5f, "b7", "o2", 4); },
                  "GAME_PLAYER_REVIVED",
                  {{"revive_source", std::string("ad")},
                   {"level_id", Three},
                   {"speed", 12.5f},
                   {"block_id", std::string("b7")},
                   {"obstacle_id", std::string("o2")},
                   {"row", Four}}},
        TrackCase{"BoosterPipe",
                  [](auto& t) { t.TrackBoosterPipeEnter(2, "pipe", 7); },
                  "GAME_BOOSTER_PIPE",
                  {{"level_id", Two}, {"block_id", std::string("pipe")}, {"row", Seven}}},
        TrackCase{"GlovesCompleted",
                  [](auto& t) { t.TrackPowerupCompleted("gloves", 3, ""); },
                  "GAME_POWERUP_COMPLETED",
                  {{"powerup_id", std::string("gloves")}, {"powerup_data_int", Three}}},
        TrackCase{"RocketCompleted",
                  [](auto& t) { t.TrackPowerupCompleted("rocket", -1, "o2"); },
                  "GAME_POWERUP_COMPLETED",
                  {{"powerup_id", std::string("rocket")}, {"powerup_data_string", std::string("o2")}}},
        TrackCase{"Upgraded",
                  [](auto& t) { t.TrackPowerupUpgraded("rocket", 2); },
                  "PROGRESSION_POWERUP_UPGRADED",
                  {{"powerup_id", std::string("rocket")}, {"new_level", Two}}},
        TrackCase{"StepStartedIsOneBased",
                  [](auto& t) { t.TrackTutorialStepStarted("gameplay_tutorial", "swipe", 0); },
                  "TUTORIAL_STEP_STARTED",
                  {{"tutorial_id", std::string("gameplay_tutorial")}, {"tutorial_step_id", std::string("swipe")}, {"tutorial_step_index", One}}},
        TrackCase{"UiOpen",
                  [](auto& t) { t.TrackUiOpen("MapPopupView"); },
                  "ENGAGEMENT_UI_OPEN_PANEL",
                  {{"panel_name", std::string("MapPopupView")}}}),
    [](const auto& info) { return info.param.Name; });

// The dictionary goes back to the pool emptied, also when the service throws, and the failure reaches the caller.
TEST(AnalyticsEventTrackerPool, ReturnsTheDictionaryWhenLogEventThrows) {
    auto analytics = std::make_shared<tests::RecordingAnalytics>();
    AnalyticsEventTracker tracker(analytics);
    tracker.TrackRunStarted(1); // warms the pool
    // Counted after the first call has left its dictionary idle. The failing call can then take an
    // idle one and bring it back, which leaves the count unchanged. From an empty pool, a newly
    // made dictionary that came back would raise the count by one.
    const auto idle = engine::CollectionPool<AnalyticsParameters>::CountInactive();
    // Both calls send this event name, so the switch is set only after the warming call has gone
    // through.
    analytics->ThrowOn = "GAME_LEVEL_STARTED";
    EXPECT_THROW(tracker.TrackRunStarted(2), std::runtime_error);
    EXPECT_EQ(engine::CollectionPool<AnalyticsParameters>::CountInactive(), idle);
    // Takes a dictionary out to look inside: a level_id left over from the failed call would show
    // up here.
    auto reused = engine::CollectionPool<AnalyticsParameters>::Get();
    EXPECT_TRUE(reused->empty());
    // The pool is shared by the whole process, so the borrowed dictionary goes back for later
    // tests. The pointer is moved from and must not be used afterwards.
    engine::CollectionPool<AnalyticsParameters>::Release(std::move(reused));
}

} // namespace
