/*
 * Checks delayed calls started on a component, by frame count and by seconds, on a headless player
 * stepped by hand. The fixture's recorder notes in which frame after the call an action ran, so a
 * comparison of frame lists catches an extra run as well as a late one. Later tests count runs
 * while they pause time, switch off, stop or destroy the caller, or pass an empty action.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/core/Routines.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "game/data/DataStructures/Utils.h"

using Tumblewick::DataStructures::Utils;

namespace {

class Caller : public engine::Component {};

class DelayedCallTest : public ::testing::Test {
protected:
    static engine::PlayerSettings Headless() {
        engine::PlayerSettings settings;
        settings.Headless = true; // one 0.02 s frame per RunFrame
        return settings;
    }

    // The action records the frame it ran in, relative to the frame the call was made in.
    std::function<void()> Record() {
        // Read while the argument is built, before the delayed call starts. A call made in frame 7
        // whose action runs in frame 10 records 3.
        const std::int64_t start = engine::Time::FrameCount();
        return [this, start] { ranInFrames.push_back(engine::Time::FrameCount() - start); };
    }

    // Declaration order matters: the scene is created from the player and the caller in the scene,
    // so these initializers need the members above them.
    engine::LogCapture log;
    engine::Player player{Headless()};
    std::shared_ptr<engine::Scene> scene = player.Scenes().CreateScene("Test");
    std::shared_ptr<Caller> caller = engine::GameObject::Create("Caller", scene)->AddComponent<Caller>();
    std::vector<std::int64_t> ranInFrames;
};

using FrameList = std::vector<std::int64_t>;

} // namespace

TEST_F(DelayedCallTest, ByFramesRunsOnTheNthFrameAfterTheCallOrAtOnce) {
    struct Case {
        int Frames;
        FrameList Expected;
    };
    for (const Case& c : {Case{0, {0}}, Case{-3, {0}}, Case{1, {1}}, Case{3, {3}}}) {
        SCOPED_TRACE(c.Frames);
        ranInFrames.clear();
        auto handle = Utils::DelayedCallInFrames(*caller, c.Frames, Record());
        ASSERT_TRUE(handle);
        if (c.Frames <= 0) {
            EXPECT_EQ(ranInFrames, c.Expected) << "before the call returns";
        }
        // Five frames go past the longest delay of 3, so a second run would add an entry and break
        // the comparison.
        player.RunFrames(5);
        EXPECT_EQ(ranInFrames, c.Expected);
        EXPECT_FALSE(handle->IsRunning());
    }
}

TEST_F(DelayedCallTest, BySecondsWaitsAtLeastOneFrameOnTheChosenClock) {
    struct Case {
        const char* Name;
        float Seconds;
        bool Unscaled;
        FrameList Expected;
    };
    // The 0.05 s wait is not over at 0.02 or 0.04 s and falls due at 0.06 s, in frame 3. Ordered
    // comparisons with not-a-number are false, so the last row checks that such a wait still ends.
    const Case cases[] = {
        {"0 s: the next frame, not at once", 0.f, false, {1}},
        {"negative", -1.f, true, {1}},
        {"0.05 s at 0.02 s a frame", 0.05f, false, {3}},
        {"on the unscaled clock", 0.05f, true, {3}},
        {"not a number: the next frame", std::numeric_limits<float>::quiet_NaN(), false, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ranInFrames.clear();
        auto handle = Utils::DelayedCallInSeconds(*caller, c.Seconds, Record(), c.Unscaled);
        ASSERT_TRUE(handle);
        EXPECT_TRUE(ranInFrames.empty());
        player.RunFrames(5);
        EXPECT_EQ(ranInFrames, c.Expected);
    }
}

TEST_F(DelayedCallTest, BySecondsOnScaledTimeWaitsWhileTheTimeScaleIsZero) {
    int scaledRuns = 0;
    int unscaledRuns = 0;
    engine::Time::SetTimeScale(0.f);
    Utils::DelayedCallInSeconds(*caller, 0.05f, [&] { ++scaledRuns; });
    Utils::DelayedCallInSeconds(*caller, 0.05f, [&] { ++unscaledRuns; }, true);
    player.RunFrames(20);
    EXPECT_EQ(scaledRuns, 0);
    EXPECT_EQ(unscaledRuns, 1);

    engine::Time::SetTimeScale(1.f);
    // The 20 paused frames add nothing to the scaled wait: two frames at scale 1 give 0.04 s, and
    // the third reaches 0.06 s.
    player.RunFrames(2);
    EXPECT_EQ(scaledRuns, 0);
    player.RunFrame();
    EXPECT_EQ(scaledRuns, 1);
}

TEST_F(DelayedCallTest, InactiveOrDisabledCallersGetNoHandleAndTheActionNeverRuns) {
    int runs = 0;
    caller->SetEnabled(false);
    // Zero frames would otherwise run the action inside the call, so the caller's state has to be
    // looked at before that.
    EXPECT_EQ(Utils::DelayedCallInFrames(*caller, 0, [&] { ++runs; }), nullptr);
    EXPECT_EQ(Utils::DelayedCallInSeconds(*caller, 0.f, [&] { ++runs; }), nullptr);
    caller->SetEnabled(true);
    caller->GetGameObject()->SetActive(false);
    EXPECT_EQ(Utils::DelayedCallInFrames(*caller, 1, [&] { ++runs; }), nullptr);
    EXPECT_EQ(Utils::DelayedCallInSeconds(*caller, 0.f, [&] { ++runs; }, true), nullptr);
    player.RunFrames(3);
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(log.Messages().size(), 0u) << "reports nothing";
}

TEST_F(DelayedCallTest, StoppedOrOrphanedCallsNeverRun) {
    int runs = 0;
    engine::StopRoutine(Utils::DelayedCallInFrames(*caller, 2, [&] { ++runs; }));
    Utils::DelayedCallInSeconds(*caller, 0.01f, [&] { ++runs; });
    engine::Destroy(caller);
    player.RunFrames(4);
    EXPECT_EQ(runs, 0);
}

TEST_F(DelayedCallTest, AnEmptyActionFailsOnlyWhenItFallsDue) {
    // The null pointer becomes an empty std::function, which throws when invoked. Frame 1 only
    // waits; frame 2 invokes it, and the exception lands in the log instead of leaving RunFrame.
    auto handle = Utils::DelayedCallInFrames(*caller, 2, nullptr);
    ASSERT_TRUE(handle);
    player.RunFrame();
    EXPECT_EQ(log.Count(engine::LogType::Exception), 0u);
    player.RunFrame();
    EXPECT_EQ(log.Count(engine::LogType::Exception), 1u);
    EXPECT_FALSE(handle->IsRunning());
}
