// The main loop: phase order, time and fixed steps, quitting, pausing.
#include "engine/tasks/Tasks.h"
#include "engine/time/Time.h"
#include "tests/engine/core/CoreTestSupport.h"

#include <stdexcept>

namespace {
using namespace coretest;
using engine::GameObject;
using engine::Player;
using engine::PlayerPhase;
using engine::Time;

class PlayerLoop : public CoreTest {
protected:
    void Hook(PlayerPhase phase, const char* name) {
        // Captures the name as a pointer, so callers must pass a string that outlives the player's
        // hooks; the ones here are literals.
        player.AddHook(phase, [this, name] { journal->Add(name); });
    }
};

TEST_F(PlayerLoop, PhasesRunInOrder) {
    // The hooks are added in exactly the reverse of the order they should run in, so the result
    // can only come from the phases.
    for (auto [phase, name] : {std::pair{PlayerPhase::Render, "Render"}, {PlayerPhase::LateTick, "LateTick"},
                               {PlayerPhase::UnscaledTweens, "UnscaledTweens"}, {PlayerPhase::Tweens, "Tweens"},
                               {PlayerPhase::Tick, "Tick"}, {PlayerPhase::FixedTweens, "FixedTweens"},
                               {PlayerPhase::FixedTick, "FixedTick"}})
        Hook(phase, name);
    Record(scene->CreateGameObject("Hero"), "C", true);
    // Post only queues the call: it survives the Take below and runs at the start of the next
    // frame, even before Start.
    engine::MainThreadContext::Main()->Post([this] { journal->Add("Posted"); });
    journal->Take();
    player.RunFrame();
    EXPECT_EQ(journal->Take(),
              "Posted C.Start FixedTick C.FixedUpdate FixedTweens Tick C.Update Tweens UnscaledTweens LateTick "
              "C.LateUpdate Render");
}

TEST_F(PlayerLoop, RealTimeWaitsCompleteWithTheFrames) {
    engine::Task<> waited = engine::Delay(100);
    Time::SetTimeScale(0.f); // real-time waits run on at time scale 0
    player.RunFrames(4);
    // A frame is 20 ms of real time here, so four frames make 80 ms and the fifth reaches the 100
    // ms asked for.
    EXPECT_FALSE(waited.IsCompleted());
    player.RunFrame();
    EXPECT_TRUE(waited.IsCompletedSuccessfully());
}

TEST_F(PlayerLoop, UnobservedTaskFailuresAreReportedEachFrame) {
    int reported = 0;
    // The failed task below is dropped at the end of its block without anyone looking at its
    // exception; the next frame then reports it to this handler.
    auto token = engine::TaskScheduler::AddUnobservedTaskExceptionHandler(
        [&](const void*, engine::UnobservedTaskExceptionEventArgs&) { ++reported; });
    { auto dropped = engine::Task<>::FromException(std::make_exception_ptr(std::runtime_error("lost"))); }
    player.RunFrame();
    EXPECT_EQ(reported, 1);
    // The handler refers to a local variable and is registered with the scheduler, not with this
    // test, so it must be gone before the function returns.
    engine::TaskScheduler::RemoveUnobservedTaskExceptionHandler(token);
}

TEST_F(PlayerLoop, QuitStopsAfterTheFrameAndShutdownTearsDown) {
    auto go = scene->CreateGameObject("Quitter");
    auto recorder = Record(go, "Q");
    int updates = 0;
    recorder->Then["Update"] = [&](Recorder&) {
        if (++updates == 3) player.Quit();
    };
    auto asleep = scene->CreateGameObject("Asleep");
    asleep->SetActive(false);
    Record(asleep, "Z"); // never woke: hears neither quit nor destroy
    auto kept = scene->CreateGameObject("Kept");
    Record(kept, "K");
    engine::DontDestroyOnLoad(kept);
    engine::Task<> pending = engine::Delay(10'000);

    // The frame in which Quit is called still runs to its end and is counted, hence 3. After that
    // RunFrames does nothing and returns 0.
    EXPECT_EQ(player.RunFrames(10), 3);
    EXPECT_EQ(player.RunFrames(10), 0);
    journal->Take();
    player.Shutdown();
    // All woken components hear Quit before the first one is torn down, so a Quit hook can still
    // rely on the others. Kept objects are destroyed last.
    EXPECT_EQ(journal->Take(), "Q.Quit K.Quit Q.OnDisable Q.OnDestroy K.OnDisable K.OnDestroy");
    EXPECT_FALSE(go->IsAlive());
    EXPECT_FALSE(pending.IsCompleted()); // released, never completed
    // Shutting down twice, or running a frame afterwards, must do nothing.
    player.Shutdown();
    player.RunFrame();
    EXPECT_EQ(journal->Take(), "");
}

TEST_F(PlayerLoop, PauseIsDeliveredOnChangesOnly) {
    auto recorder = Record(scene->CreateGameObject("Session"), "S");
    journal->Take();
    player.SetPaused(true);
    // Already paused, so this call delivers nothing and the journal holds a single S.Pause.
    player.SetPaused(true);
    EXPECT_TRUE(recorder->PausedWith);
    player.SetPaused(false);
    EXPECT_EQ(journal->Take(), "S.Pause S.Resume");
}

TEST_F(PlayerLoop, HooksCanBeRemovedEvenMidPhaseAndTheirFailuresAreLogged) {
    // Declared ahead of the first hook, which captures it by reference; the token is filled in
    // below, before any frame runs.
    Player::HookToken second = 0;
    player.AddHook(PlayerPhase::Tick, [&] {
        journal->Add("first");
        // Takes effect within the running phase, so "second" is skipped even in this frame. In the
        // second frame the token is already gone and the call changes nothing.
        player.RemoveHook(second);
        throw std::runtime_error("tick failed");
    });
    second = player.AddHook(PlayerPhase::Tick, [&] { journal->Add("second"); });
    player.AddHook(PlayerPhase::Tick, [&] { journal->Add("third"); });
    player.RunFrames(2);
    EXPECT_EQ(journal->Take(), "first third first third");
    // The first hook throws once in each of the two frames, and "third" still runs after it.
    EXPECT_EQ(log.Count(engine::LogType::Exception), 2u);
    EXPECT_FALSE(player.RemoveHook(second));
}

// One Player at a time: each installs the process clock and the main task context.
TEST(PlayerTime, FixedStepsFollowScaledTime) {
    struct Case {
        float Scale;
        int Frames, Steps;
        float ScaledTime;
    };
    // A frame lasts 0.02 s here. At scale 0.5, 100 frames give 100 * 0.02 * 0.5 = 1 s of scaled
    // time, which is 50 fixed steps of 0.02 s; at scale 0 there are none.
    for (const Case c : {Case{1.f, 100, 100, 2.f}, Case{0.5f, 100, 50, 1.f}, Case{0.f, 100, 0, 0.f}}) {
        SCOPED_TRACE(c.Scale);
        engine::PlayerSettings settings;
        settings.Headless = true;
        // A new player for each row, so that frame count and times start from zero again.
        Player headless(settings);
        auto scene = headless.Scenes().CreateScene("Run");
        int steps = 0;
        float deltaInStep = 0.f;
        headless.AddHook(PlayerPhase::FixedTick, [&] {
            ++steps;
            // Inside a fixed step DeltaTime is the step length, not the frame's: at scale 0.5 it
            // reads 0.02 although the frame's scaled delta is 0.01.
            deltaInStep = Time::DeltaTime();
        });
        Time::SetTimeScale(c.Scale);
        headless.RunFrames(c.Frames);
        EXPECT_EQ(steps, c.Steps);
        EXPECT_EQ(Time::FrameCount(), c.Frames);
        EXPECT_NEAR(Time::UnscaledTime(), 2.f, 1e-4f);
        EXPECT_NEAR(Time::ScaledTime(), c.ScaledTime, 1e-4f);
        EXPECT_NEAR(Time::FixedTime(), 0.02f * c.Steps, 1e-4f);
        EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.02f);
        // Without steps the hook never ran and deltaInStep is still 0.
        if (c.Steps) {
            EXPECT_FLOAT_EQ(deltaInStep, 0.02f);
        }
    }
}

TEST(PlayerTime, AClockDrivenLoopCatchesUpAndCapsLongFrames) {
    auto clock = std::make_shared<engine::ManualClock>();
    engine::PlayerSettings settings;
    settings.Clock = clock;
    settings.FixedDeltaTime = 0.01f;
    Player driven(settings);
    driven.Scenes().CreateScene("Run");
    clock->AdvanceMilliseconds(55);
    driven.RunFrame();
    // 55 ms hold five steps of 10 ms, and 5 ms are carried over.
    EXPECT_EQ(driven.FixedStepsLastFrame(), 5);
    clock->AdvanceMilliseconds(5); // the 5 ms left over make a sixth step
    driven.RunFrame();
    EXPECT_EQ(driven.FixedStepsLastFrame(), 1);
    clock->AdvanceSeconds(2); // a hitch: scaled time is capped at 1/3 s
    driven.RunFrame();
    // A third of a second is about 333 ms, which gives 33 steps of 10 ms instead of 200 for the
    // full 2 s.
    EXPECT_EQ(driven.FixedStepsLastFrame(), 33);
    // The cap applies to scaled time only; the unscaled delta reports the whole gap.
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 2.f);
    EXPECT_NEAR(Time::DeltaTime(), 1.f / 3.f, 1e-6f);
}

} // namespace
