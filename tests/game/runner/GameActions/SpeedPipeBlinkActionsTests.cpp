/*
 * Runs speed, pipe and blinking actions against the gameplay rules and checks what reaches the
 * rules, the camera recorder and the event bus. Two clocks are driven separately: Step moves the
 * action timers by 0.02 s, while Tweens::Update moves speed changes and blink intervals, so a test
 * that needs both effects has to advance both. Starts are queued, so a Step or
 * CheckCompletedActions has to follow StartAction before a result is read.
 */
#include <gtest/gtest.h>

#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "game/runner/GameActions/Blinking/BlinkingOnIntervalStartedEvent.h"
#include "game/runner/GameActions/Blinking/BlinkingOnStoppedEvent.h"
#include "game/runner/GameActions/Blinking/GameActionBlinking.h"
#include "game/runner/GameActions/PipeSpinning/GameActionPipeSpinning.h"
#include "game/runner/GameActions/Speedbooster/GameActionSpeedbooster.h"
#include "tests/game/runner/Gameplay/GameplaySupport.h"

using namespace runnertest;
using Tumblewick::GameActions::Blinking::GameActionBlinking;
using Tumblewick::GameActions::Blinking::GameActionInvincibleBlinking;
using Tumblewick::GameActions::Enum::GameActionTag;
using Tumblewick::GameActions::Speedbooster::GameActionSpeedbooster;

namespace {

template <class T>
std::shared_ptr<T> Read(const std::string& json) {
    return engine::content::JsonReader::ReadText<std::shared_ptr<T>>(json);
}

// Both events write to one string, so their relative order can be checked: V for a visible
// interval, h for a hidden one and | for a stop. A run that starts visible, toggles once and stops
// reads as Vh|.
struct BlinkRecorder : Hearthkit::EventBus::IEventListener<Tumblewick::GameActions::Blinking::BlinkingOnIntervalStartedEvent>,
                       Hearthkit::EventBus::IEventListener<Tumblewick::GameActions::Blinking::BlinkingOnStoppedEvent> {
    std::string Seen;
    engine::Task<> OnEvent(Tumblewick::GameActions::Blinking::BlinkingOnIntervalStartedEvent e) override {
        Seen += e.IsVisible ? "V" : "h";
        return engine::Task<>::Completed();
    }
    engine::Task<> OnEvent(Tumblewick::GameActions::Blinking::BlinkingOnStoppedEvent) override {
        Seen += "|";
        return engine::Task<>::Completed();
    }
};
std::shared_ptr<BlinkRecorder> ListenToBlinks(GameplayWorld& w) {
    auto r = std::make_shared<BlinkRecorder>();
    w.bus->AddListener<Tumblewick::GameActions::Blinking::BlinkingOnIntervalStartedEvent>(r);
    w.bus->AddListener<Tumblewick::GameActions::Blinking::BlinkingOnStoppedEvent>(r);
    return r;
}

} // namespace

TEST(SpeedActions, TheBoosterAcceleratesThenDeceleratesWithItsCameraEffect) {
    for (const char* decelerationStart : {"Zero", "CurrentSpeed"}) {
        SCOPED_TRACE(decelerationStart);
        GameplayWorld w;
        auto booster = Read<GameActionSpeedbooster>(std::string(R"({"$type": "GameActionSpeedbooster",
            "EndConditions": [{"$type": "TriggerDataActiveTimer", "Time": 1}],
            "Acceleration": {"$type": "GameActionAcceleration", "MaxSpeed": 20, "StartingSpeed": "CurrentSegment",
                             "EndConditions": [{"$type": "TriggerDataActiveTimer", "Time": 2}]},
            "Deceleration": {"$type": "GameActionRestoreSpeed", "StartingSpeed": ")") + decelerationStart + R"(",
                             "EndConditions": [{"$type": "TriggerDataActiveTimer", "Time": 0.5}]}})");
        w.service->StartAction(booster);
        w.Step();
        EXPECT_TRUE(w.service->EvaluateTag(GameActionTag::CustomSpeed));
        w.Step(); // the acceleration, queued by the start, starts here
        EXPECT_EQ(w.camera->Calls, (std::vector<std::string>{"add 4"}));
        // Starting the acceleration leaves the speed at the segment's 10; the rise to 20 comes
        // from the tween, which takes the 2 s of the acceleration's own end condition.
        EXPECT_EQ(w.rules->GetCurrentSpeed(), 10.f);
        engine::Tweens::Update(engine::TweenClock::Scaled, 2.f);
        EXPECT_EQ(w.rules->GetCurrentSpeed(), 20.f);
        w.Steps(50); // the booster ends at 1 s and queues the deceleration; the acceleration runs on
        ASSERT_EQ(w.service->ActiveActions().size(), 2u);
        const bool fromZero = std::string(decelerationStart) == "Zero";
        EXPECT_EQ(w.rules->GetCurrentSpeed(), fromZero ? 0.f : 20.f);
        // Starting from zero takes the camera effect off at once, which gives two calls here. From
        // the current speed the effect stays on for now, and the end of the test finds the same
        // two calls in both cases.
        EXPECT_EQ(w.camera->Calls.size(), fromZero ? 2u : 1u);
        engine::Tweens::Update(engine::TweenClock::Scaled, 0.5f);
        EXPECT_EQ(w.rules->GetCurrentSpeed(), 10.f);
        // 60 steps are 1.2 s, enough for the second or so left of the acceleration as well as for
        // the deceleration.
        w.Steps(60);
        EXPECT_TRUE(w.service->ActiveActions().empty());
        EXPECT_EQ(w.camera->Calls, (std::vector<std::string>{"add 4", "remove 4"}));
        EXPECT_FALSE(w.service->EvaluateTag(GameActionTag::CustomSpeed));
    }
}

TEST(SpeedActions, AResetAnnouncesTheTimeToTheMovedEnd) {
    GameplayWorld w;
    struct Times : Hearthkit::EventBus::IEventListener<Tumblewick::GameActions::Acceleration::AccelerationStartedEvent> {
        std::vector<float> Seen;
        engine::Task<> OnEvent(Tumblewick::GameActions::Acceleration::AccelerationStartedEvent e) override {
            Seen.push_back(e.TimeToReachMaxSpeed);
            return engine::Task<>::Completed();
        }
    };
    auto times = std::make_shared<Times>();
    w.bus->AddListener<Tumblewick::GameActions::Acceleration::AccelerationStartedEvent>(times);
    auto acceleration = Read<Tumblewick::GameActions::Acceleration::GameActionAcceleration>(
        R"({"$type": "GameActionAcceleration", "MaxSpeed": 20, "EndConditions": [{"$type": "TriggerDataActiveTimer", "Time": 2}]})");
    w.service->StartAction(acceleration);
    w.Step();
    w.Steps(75); // 1.5 s
    // Starting the same action while it runs moves its end: 1.5 s already run plus the 2 s
    // duration gives 3.5 on the action's timer, and that value is announced, not 2. The tolerance
    // below covers a step of 0.02 s.
    w.service->StartAction(acceleration);
    w.Step();
    ASSERT_EQ(times->Seen.size(), 2u);
    EXPECT_EQ(times->Seen[0], 2.f);
    EXPECT_NEAR(times->Seen[1], 3.5f, 0.03f);
    EXPECT_EQ(w.camera->Calls.size(), 2u); // None, the type of an action used on its own
}

TEST(PipeAction, PublishesItsSectionWhileRunningAndKeepsItThroughADeath) {
    GameplayWorld w;
    Tumblewick::Level::Data::HighwayPipeSettings settings;
    auto pipe = std::make_shared<Tumblewick::GameActions::PipeSpinning::GameActionPipeSpinning>(settings, 4);
    w.service->StartAction(pipe);
    w.Step();
    ASSERT_NE(w.rules->GetHighwayPipeSettings(), nullptr);
    engine::Forget(w.bus->Dispatch(Tumblewick::Gameplay::Events::CharacterReachedNewRow(4, 10.f)));
    w.Step();
    EXPECT_EQ(w.rules->GetHighwayPipeSettings(), nullptr);

    w.service->StartAction(pipe);
    w.Step();
    // The settings are read straight after this dispatch, with no Step between, so the death
    // itself must not clear them.
    engine::Forget(w.bus->Dispatch(Tumblewick::Gameplay::Events::CharacterDeathEvent{}));
    EXPECT_NE(w.rules->GetHighwayPipeSettings(), nullptr); // into the revive
    w.BuildLevel();
    EXPECT_EQ(w.rules->GetHighwayPipeSettings(), nullptr); // but not into the next level
}

TEST(BlinkingActions, ToggleFromTheLastAnnouncedValueAndEndVisible) {
    GameplayWorld w;
    auto blinks = ListenToBlinks(w);
    auto blinking = Read<GameActionBlinking>(
        R"({"$type": "GameActionBlinking", "IntervalTime": 0.1, "EndConditions": [{"$type": "TriggerDataActiveTimer", "Time": 0.25}]})");
    w.service->StartAction(blinking);
    w.service->CheckCompletedActions();
    // Three updates of one interval each give h, V, h after the V of the start. The 13 steps then
    // bring the timer to 0.26 s, past the 0.25 s end, and add no letters because they do not move
    // the tweens.
    for (int i = 0; i < 3; ++i) engine::Tweens::Update(engine::TweenClock::Scaled, 0.1f);
    w.Steps(13);
    EXPECT_EQ(blinks->Seen, "VhVh|");
    // The next run starts from the opposite of the last value.
    w.service->StartAction(blinking);
    w.service->CheckCompletedActions();
    engine::Forget(w.bus->Dispatch(Tumblewick::Gameplay::Events::CharacterDeathEvent{}));
    EXPECT_EQ(blinks->Seen, "VhVh|V|");
    EXPECT_EQ(engine::Tweens::ActiveCount(), 0u);

    // An interval of 0 toggles once per update instead of spinning.
    auto fast = Read<GameActionBlinking>(R"({"$type": "GameActionBlinking", "IntervalTime": 0})");
    blinks->Seen.clear();
    // Started by hand, without the service, so the bus has to be assigned before OnStart announces
    // the first value.
    fast->EventBus = w.bus;
    fast->OnStart();
    engine::Tweens::Update(engine::TweenClock::Scaled, 0.02f);
    engine::Tweens::Update(engine::TweenClock::Scaled, 0.02f);
    EXPECT_EQ(blinks->Seen, "VhV");
    fast->OnStop();
}

TEST(BlinkingActions, ALateHitExtendsInvincibility) {
    GameplayWorld w;
    auto blinking = Read<GameActionInvincibleBlinking>(
        R"({"$type": "GameActionInvincibleBlinking", "IntervalTime": 0.1, "EndConditions": [{"$type": "TriggerDataActiveTimer", "Time": 3}]})");
    w.service->StartAction(blinking);
    w.service->CheckCompletedActions();
    EXPECT_TRUE(w.service->EvaluateTag(GameActionTag::HasInvincibility));
    auto hitAt = [&](float timer) {
        // Steps until the timer is within 0.001 of the target, so rounding in the summed 0.02 s
        // steps does not cost one step more. The guard ends the loop if the timer stops moving.
        for (int guard = 0; blinking->Timer < timer - 1e-3f && guard < 1000; ++guard) w.Step();
        engine::Forget(w.bus->Dispatch(Tumblewick::Gameplay::Events::HitObstacleEvent{}));
    };
    hitAt(1.f);
    // With 2 s left the hit changes nothing. The two later hits come with 0.3 s left and move the
    // end by 0.5 s, from 3 to 3.5 and then to 4.
    EXPECT_EQ(blinking->GetEndConditionTime(), 3.f);
    hitAt(2.7f);
    EXPECT_FLOAT_EQ(blinking->GetEndConditionTime(), 3.5f);
    hitAt(3.2f);
    EXPECT_FLOAT_EQ(blinking->GetEndConditionTime(), 4.f);
    while (!w.service->ActiveActions().empty() && blinking->Timer < 10.f) w.Step();
    EXPECT_NEAR(blinking->Timer, 4.f, 0.03f);
}
