/*
 * Plays the game's real cutscene controllers and checks the order and timing of what they do.
 * ControllerWorld turns events into journal lines, next to those its base writes for popups and
 * scene unloads, and Load prepares a cutscene whose sequence has a chosen length. A test then
 * starts the play, runs frames until a given line appears and compares the whole journal. The
 * journal is cleared after loading, so it begins with the play, and several lines carry the time
 * scale to show whether the game was paused at that moment.
 */
#include <gtest/gtest.h>

#include "engine/render/SequencePlayer.h"
#include "game/runner/GameActions/Events/GameActionFinishGameEvent.h"
#include "game/runner/Gameplay/Events/FinishGameEvent.h"
#include "game/runner/Gameplay/Events/ResumeGameEvent.h"
#include "game/runner/Gameplay/Events/StartGameEvent.h"
#include "game/services/Cutscene/Events/CutsceneEndedEvent.h"
#include "game/services/Cutscene/Events/CutsceneStartedEvent.h"
#include "game/services/Pause/Events/PauseGameEvent.h"
#include "tests/game/screens/support/ScreensWorld.h"
#include "tests/support/UiDriver.h"

using namespace screenstest;
using Tumblewick::Cutscene::CutsceneNames;

namespace {

// Dereferences the lookup directly, so the value must be one of the enum's named entries.
std::string Name(CutsceneNames name) { return *DescribeEnum(name).NameOf(name); }
// Reads the scale when the event arrives, not when the journal is compared. The cast drops
// fractions, so a scale of 0.5 would also print as 0.
std::string Scale() { return " at time scale " + std::to_string(static_cast<int>(engine::Time::TimeScale())); }

struct ControllerWorld : ScreensWorld {
    ControllerWorld() : ScreensWorld(WorldOptions::Cutscenes("PlayedCutsceneInstaller")) {
        cutscenes = container->Resolve<Tumblewick::Cutscene::ICutsceneService>();
        Listen<Tumblewick::Cutscene::Events::CutsceneStartedEvent>([](const auto& e) { return "started " + Name(e.CutsceneName); });
        Listen<Tumblewick::Cutscene::Events::CutsceneEndedEvent>([](const auto& e) { return "ended " + Name(e.CutsceneName) + Scale(); });
        Listen<Tumblewick::Pause::Events::PauseGameEvent>(
            [](const auto& e) { return std::string("PauseGameEvent ") + (e->IsGamePaused ? "true" : "false") + Scale(); });
        Listen<Tumblewick::Gameplay::Events::ResumeGameEvent>([](const auto& e) { return "ResumeGameEvent " + e.ReviveSource + Scale(); });
        Listen<Tumblewick::GameActions::GameActionFinishGameEvent>([](const auto&) { return std::string("GameActionFinishGameEvent"); });
        Listen<Tumblewick::Gameplay::Events::FinishGameEvent>([](const auto&) { return std::string("FinishGameEvent"); });
    }
    // Loads the cutscene, with its sequence lasting `seconds` when given.
    void Load(CutsceneNames name, double seconds = -1) {
        auto load = cutscenes->LoadCutscene(name);
        // Loading gets at most 10 frames, which is 200 ms at 20 ms a frame.
        for (int i = 0; i < 10 && !load.IsCompleted(); ++i) player.RunFrames(1);
        // A failed assertion returns from this helper alone; the test that called it carries on.
        ASSERT_TRUE(load.IsCompletedSuccessfully());
        // Finds the player by object name, such as "BikeSequence", and must run before the play,
        // which derives its first wait from the duration. A negative value keeps the length from
        // the content.
        if (seconds >= 0) driver.Find<engine::SequencePlayer>(Name(name) + "Sequence")->SetDuration(seconds);
        journal->clear();
    }
    // The value is stored as a std::string even when the caller passes a literal, so a reader that
    // casts to std::string finds it.
    static Tumblewick::Cutscene::CutsceneExtraData Extra(std::string key, std::string value) {
        auto data = std::make_shared<std::map<std::string, std::any>>();
        (*data)[key] = std::move(value);
        return data;
    }
    // Milliseconds of real time until the first journal entry starting with `prefix` (-1: none in 20 s).
    int MillisecondsUntil(const std::string& prefix) {
        // Looks before running a frame, so a line already in the journal gives 0. The result is a
        // multiple of 20 ms, and time counts from this call, not from the start of the play.
        for (int ms = 0; ms <= 20000; ms += 20) {
            if (!Entries(prefix).empty()) return ms;
            player.RunFrames(1);
        }
        return -1;
    }
    engine::testing::UiDriver driver{player};
    std::shared_ptr<Tumblewick::Cutscene::ICutsceneService> cutscenes;
};

} // namespace

TEST(CutsceneControllers, TheFirstWaitIsTheSequencesWholeSecondsClampedAtZero) {
    struct Case {
        CutsceneNames Cutscene;
        double Seconds;
        const char* Cover; // the layer the cover opens on
        int FirstWaitMs;
        bool Clamped;
    };
    // Bike, Ferret and the two run ends use the length cut to whole seconds: 2.9 gives 2000 ms and
    // 0.4 gives 0. Revive first takes off one second: 3.2 - 1 = 2.2 gives 2000 ms, while 0.0 - 1 =
    // -1 gives -1000 ms, which is raised to 0 with a warning.
    const Case cases[] = {
        {CutsceneNames::Bike, 2.9, "Popups", 2000, false},      {CutsceneNames::Ferret, 0.4, "Popups", 0, false},
        {CutsceneNames::Revive, 3.2, "Popups", 2000, false},    {CutsceneNames::Revive, 1.0, "Popups", 0, false},
        {CutsceneNames::Revive, 0.5, "Popups", 0, false}, // -0.5 truncates to 0
        {CutsceneNames::Revive, 0.0, "Popups", 0, true},        {CutsceneNames::EndCity, 1.5, "Transition", 1000, false},
        {CutsceneNames::EndHighway, 7.5, "Transition", 7000, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Name(c.Cutscene) + " " + std::to_string(c.Seconds));
        // A new world for each case gives an empty journal and log, so the warnings compared below
        // come from this play alone.
        ControllerWorld w;
        w.Load(c.Cutscene, c.Seconds);
        auto play = w.cutscenes->PlayCutscene(c.Cutscene, ControllerWorld::Extra("revive_source", "free"));
        // An expected wait of 0 means the cover opened within the PlayCutscene call, before any
        // frame ran.
        EXPECT_EQ(w.MillisecondsUntil(std::string("opened IntroWhitePopup on ") + c.Cover), c.FirstWaitMs);
        // The cover has opened by now; 100 frames leave 2 seconds for the rest of the play, which
        // takes 1 second at most.
        for (int i = 0; i < 100 && !play.IsCompleted(); ++i) w.player.RunFrames(1);
        EXPECT_TRUE(play.IsCompletedSuccessfully());
        const auto warnings = w.log.Conditions(engine::LogType::Warning);
        if (c.Clamped)
            EXPECT_EQ(warnings, (std::vector<std::string>{"Cutscene Revive: its sequence is too short for its first wait (-1000 ms); it waits 0 ms."}));
        else
            EXPECT_TRUE(warnings.empty());
    }
}

TEST(CutsceneControllers, FerretAndBikePauseTheGameWhileTheyPlay) {
    for (CutsceneNames name : {CutsceneNames::Ferret, CutsceneNames::Bike}) {
        SCOPED_TRACE(Name(name));
        ControllerWorld w;
        w.Load(name, 2.0);
        auto play = w.cutscenes->PlayCutscene(name, nullptr);
        // Checked before any frame has run: the pause must be in force when PlayCutscene returns,
        // or the run would move on for a frame.
        EXPECT_EQ(engine::Time::TimeScale(), 0.f);
        // The end comes at 2700 ms although the time scale is 0 for the whole wait, so the
        // controllers must count real time.
        EXPECT_EQ(w.MillisecondsUntil("ended"), 2000 + 400 + 300);
        const std::string n = Name(name);
        // The game resumes after the cover has closed and before the ended event, so listeners of
        // that event already find time running.
        EXPECT_EQ(*w.journal, (std::vector<std::string>{"started " + n, "PauseGameEvent true at time scale 0", "opened IntroWhitePopup on Popups",
                                                        "unload " + n, "closed IntroWhitePopup on Popups", "PauseGameEvent false at time scale 1",
                                                        "ended " + n + " at time scale 1"}));
        EXPECT_TRUE(play.IsCompletedSuccessfully());
        EXPECT_FALSE(w.driver.Find(n + "Controller")); // its scene is gone
    }
}

TEST(CutsceneControllers, ReviveResumesTheRunWhileTheCountdownStillShows) {
    ControllerWorld w;
    w.Load(CutsceneNames::Revive, 3.2);
    // The pause is set before the play, so Revive sends no pause event of its own and the game is
    // at scale 0 from the start.
    w.pause->SetPause(true, true); // as the revive popup left it
    // SetPause has written its own line, which is not part of the play.
    w.journal->clear();
    auto play = w.cutscenes->PlayCutscene(CutsceneNames::Revive, ControllerWorld::Extra("revive_source", "ad"));
    // 3.2 seconds less one, cut to whole seconds, gives the 2000 ms; the play ends 700 ms after
    // the cover opens.
    EXPECT_EQ(w.MillisecondsUntil("ended"), 2000 + 400 + 300);
    EXPECT_EQ(*w.journal, (std::vector<std::string>{"started Revive", "opened IntroWhitePopup on Popups", "unload Revive",
                                                    "closed IntroWhitePopup on Popups", "opened PauseResumePopup on Popups",
                                                    "ResumeGameEvent ad at time scale 0", "ended Revive at time scale 0"}));
    EXPECT_TRUE(play.IsCompletedSuccessfully());
    // The play has ended while the countdown still stands at its first number, so the play does
    // not wait for the countdown.
    EXPECT_EQ(w.driver.Label("PauseResumePopup/Counter"), "3");
    w.journal->clear();
    // Counted from the end of the play, as the wait above stopped there. The resume popup's lines
    // begin with "opened" or "closed", so this prefix does not match them.
    EXPECT_EQ(w.MillisecondsUntil("PauseGameEvent"), 3760); // after "GO!"
    EXPECT_EQ(*w.journal, (std::vector<std::string>{"closed PauseResumePopup on Popups", "PauseGameEvent false at time scale 1"}));
}

TEST(CutsceneControllers, ARunEndFinishesTheGameUnderTheTransitionCover) {
    for (CutsceneNames name : {CutsceneNames::EndCity, CutsceneNames::EndHighway}) {
        SCOPED_TRACE(Name(name));
        ControllerWorld w;
        w.Load(name, 1.0);
        auto play = w.cutscenes->PlayCutscene(name, nullptr);
        // From the opening of the cover to the end takes 1000 ms on the Transition layer, against
        // 700 ms on Popups.
        EXPECT_EQ(w.MillisecondsUntil("ended"), 1000 + 700 + 300);
        const std::string n = Name(name);
        // Both finish events come after the unload and before the cover closes, so the game
        // finishes out of the player's sight. The scale of 1 at the end shows that these cutscenes
        // leave no pause behind.
        EXPECT_EQ(*w.journal, (std::vector<std::string>{"started " + n, "opened IntroWhitePopup on Transition", "unload " + n,
                                                        "GameActionFinishGameEvent", "FinishGameEvent", "closed IntroWhitePopup on Transition",
                                                        "ended " + n + " at time scale 1"}));
        EXPECT_TRUE(play.IsCompletedSuccessfully());
    }
}

TEST(CutsceneControllers, AFailedStepEndsThePlayThereAndTheControllerStaysRegistered) {
    ControllerWorld w;
    // A sequence of 1.0 second gives a first wait of 0, so the play reaches the unload without
    // delay.
    w.Load(CutsceneNames::Revive, 1.0);
    w.pause->SetPause(true, true);
    // Makes the unload of this scene fail. Its journal line is still written, because the request
    // itself was made.
    w.scenes->FailUnloadOf = "Revive";
    w.journal->clear();
    auto play = w.cutscenes->PlayCutscene(CutsceneNames::Revive, ControllerWorld::Extra("revive_source", "free"));
    for (int i = 0; i < 100 && !play.IsCompleted(); ++i) w.player.RunFrames(1);
    // The error has to reach whoever awaits the play and not be swallowed by the controller.
    ASSERT_TRUE(play.IsFaulted());
    // No uncover, no countdown, no ResumeGameEvent, no CutsceneEndedEvent: the game stays paused.
    EXPECT_EQ(*w.journal, (std::vector<std::string>{"started Revive", "opened IntroWhitePopup on Popups", "unload Revive"}));
    EXPECT_EQ(engine::Time::TimeScale(), 0.f);
    // Still registered: a second play finds it at once.
    w.scenes->FailUnloadOf.clear();
    w.journal->clear();
    // No LoadCutscene comes before this play, so it can start only if the controller from the
    // failed one is still registered.
    auto again = w.cutscenes->PlayCutscene(CutsceneNames::Revive, ControllerWorld::Extra("revive_source", "free"));
    EXPECT_EQ(w.MillisecondsUntil("ended"), 0 + 400 + 300);
    EXPECT_TRUE(again.IsCompletedSuccessfully());
    // The game is still paused from the setup, hence scale 0. The source text comes from this
    // second call's extra data.
    EXPECT_EQ(w.Entries("ResumeGameEvent"), (std::vector<std::string>{"ResumeGameEvent free at time scale 0"}));
}

TEST(CutsceneControllers, TheIntroWaitsItsSequenceLessTwoSecondsOr800MsWhenSkipped) {
    struct Case {
        double Seconds;
        const char* Skip; // the "skip_intro" value's text; null: absent
        int FirstWaitMs;
        int ClampedMs; // the computed wait a warning names; 0: no warning
    };
    // Without a skip, 7.5 - 2 = 5.5 gives 5000 ms. 1.5 - 2 = -0.5 is cut to 0 and passes quietly,
    // but 0.5 - 2 = -1.5 is cut to -1 and warns with -1000 ms. A skip replaces the computation, so
    // 0.5 with "true" waits 800 ms and does not warn.
    const Case cases[] = {
        {7.5, nullptr, 5000, 0}, {7.5, "False", 5000, 0}, {1.5, nullptr, 0, 0}, // -0.5 truncates to 0
        {7.5, "True", 800, 0},   {0.5, "true", 800, 0},   {1.0, nullptr, 0, -1000}, {0.5, nullptr, 0, -1000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.Seconds) + " skip " + (c.Skip ? c.Skip : "absent"));
        ControllerWorld w;
        w.Load(CutsceneNames::Intro, c.Seconds);
        // Added for this test alone; ControllerWorld does not listen for the event, so the other
        // journals would not show it.
        w.Listen<Tumblewick::Gameplay::Events::StartGameEvent>([](const auto&) { return std::string("StartGameEvent"); });
        auto play = w.cutscenes->PlayCutscene(CutsceneNames::Intro, c.Skip ? ControllerWorld::Extra("skip_intro", c.Skip) : nullptr);
        // The intro music with the sequence; the gameplay music once the cover is up (at once after a 0 ms wait).
        ASSERT_FALSE(w.audio->Music.empty());
        EXPECT_EQ(w.audio->Music.front(), "music_bossfight");
        // With a wait of 0 the call runs on to the cover at once, and the second track has been
        // requested before any frame.
        EXPECT_EQ(w.audio->Music.size(), c.FirstWaitMs > 0 ? 1u : 2u);
        EXPECT_EQ(w.MillisecondsUntil("opened IntroWhitePopup on Popups"), c.FirstWaitMs);
        EXPECT_EQ(w.audio->Music, (std::vector<std::string>{"music_bossfight", "music_gameplay"}));
        // Counted from the opening of the cover, where the previous wait stopped, so the sum is
        // the same for each case.
        EXPECT_EQ(w.MillisecondsUntil("ended"), 400 + 300);
        EXPECT_TRUE(play.IsCompletedSuccessfully());
        // The run starts after the cover is gone and before the ended event, the same place where
        // the pausing cutscenes resume the game.
        EXPECT_EQ(*w.journal, (std::vector<std::string>{"started Intro", "opened IntroWhitePopup on Popups", "unload Intro",
                                                        "closed IntroWhitePopup on Popups", "StartGameEvent", "ended Intro at time scale 1"}));
        const auto warnings = w.log.Conditions(engine::LogType::Warning);
        if (c.ClampedMs)
            EXPECT_EQ(warnings, (std::vector<std::string>{"Cutscene Intro: its sequence is too short for its first wait (" +
                                                          std::to_string(c.ClampedMs) + " ms); it waits 0 ms."}));
        else
            EXPECT_TRUE(warnings.empty());
    }
}
