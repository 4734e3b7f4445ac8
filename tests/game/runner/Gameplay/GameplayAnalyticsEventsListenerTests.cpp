/*
 * Sends gameplay events over a real bus and checks which analytics events the listener records
 * from them, and with which parameters. The fixture wires the bus, a recording backend and a fake
 * user into the listener and initializes it before each test. Send dispatches one event, the
 * listener turns it into a tracked one, and Param reads a value back by position and key.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <variant>

#include "framework/core/EventBus/EventBus.h"
#include "game/runner/Gameplay/Analytics/GameplayAnalyticsEventsListener.h"
#include "liveops/GameAnalytics/AnalyticsEventTracker.h"
#include "tests/framework/services/BootFakes.h"
#include "tests/game/runner/support/RunnerFakes.h"

namespace {

using namespace Tumblewick::Gameplay::Events;

struct ListenerFixture : ::testing::Test {
    std::shared_ptr<Hearthkit::EventBus::EventBus> bus = std::make_shared<Hearthkit::EventBus::EventBus>();
    std::shared_ptr<tests::RecordingAnalytics> analytics = std::make_shared<tests::RecordingAnalytics>();
    std::shared_ptr<runnertest::FakeUserService> user = std::make_shared<runnertest::FakeUserService>();
    // Built from the three members above, which must stay declared before it because members are
    // initialized in declaration order.
    std::shared_ptr<Tumblewick::Gameplay::Analytics::GameplayAnalyticsEventsListener> listener =
        std::make_shared<Tumblewick::Gameplay::Analytics::GameplayAnalyticsEventsListener>(
            bus, std::make_shared<Tumblewick::Analytics::AnalyticsEventTracker>(analytics), user);

    void SetUp() override { listener->Initialize(); }

    template <class E>
    void Send(E e) {
        auto dispatch = bus->Dispatch(std::move(e));
        // A fatal failure here leaves Send only, not the calling test.
        ASSERT_TRUE(dispatch.IsCompletedSuccessfully()) << "every handler completes at once";
    }
    const Hearthkit::Analytics::AnalyticsValue& Param(std::size_t event, const std::string& key) {
        return analytics->Events.at(event).Parameters.At(key);
    }
};

// A revive is reported with the circumstances of the death it undoes.
TEST_F(ListenerFixture, ReportsStartDeathAndReviveWithTheKeptDeath) {
    user->Level = 3;
    Send(StartGameEvent{});
    Send(CharacterDeathEvent(3, 12.5f, "b7", "o2", 4));
    Send(ResumeGameEvent("ad"));
    ASSERT_EQ(analytics->Names(), (std::vector<std::string>{"GAME_LEVEL_STARTED", "GAME_LEVEL_LOST", "GAME_PLAYER_REVIVED"}));
    EXPECT_EQ(std::get<std::int32_t>(Param(0, "level_id")), 3);
    // The resume event carries just the source, so speed, block, obstacle and row must come from
    // the death sent before it.
    EXPECT_EQ(std::get<float>(Param(2, "speed")), 12.5f);
    EXPECT_EQ(std::get<std::string>(Param(2, "revive_source")), "ad");
    EXPECT_EQ(std::get<std::string>(Param(2, "block_id")), "b7");
    EXPECT_EQ(std::get<std::string>(Param(2, "obstacle_id")), "o2");
    EXPECT_EQ(std::get<std::int32_t>(Param(2, "row")), 4);
}

TEST_F(ListenerFixture, ReportsPipesAndStopsAfterDispose) {
    Send(BoosterPipeEnteredEvent(2, "pipe", 7));
    ASSERT_EQ(analytics->Names(), std::vector<std::string>{"GAME_BOOSTER_PIPE"});
    EXPECT_EQ(std::get<std::int32_t>(Param(0, "row")), 7);

    listener->Dispose();
    Send(StartGameEvent{});
    // Had the listener stayed on the bus, these two events would raise the count to 3.
    Send(BoosterPipeEnteredEvent(2, "pipe", 7));
    EXPECT_EQ(analytics->Events.size(), 1u);
}

} // namespace
