/*
 * Drives the intro and outro of a run through the event bus and checks what follows from a journal
 * of text lines. IntroOutroWorld adds a line for each cutscene, start and finish event it listens
 * to, next to the popup and scene lines that the world itself records. The first test times the
 * intro against the frame clock over several loads and restarts; the second compares the whole
 * journal of a level's end. Since lookups go by prefix over the whole journal, both tests clear it
 * just before the dispatch they measure.
 */
#include <gtest/gtest.h>

#include "engine/render/SequencePlayer.h"
#include "framework/core/AppRestart/Events/AppRestartedEvent.h"
#include "framework/core/AppRestart/Events/AppWillRestartEvent.h"
#include "game/runner/GameActions/Events/GameActionFinishGameEvent.h"
#include "game/runner/Gameplay/Events/FinishGameEvent.h"
#include "game/runner/Gameplay/Events/StartGameEvent.h"
#include "game/runner/Gameplay/Intro/Events/StartIntroEvent.h"
#include "game/runner/Gameplay/Intro/Events/StartOutroEvent.h"
#include "game/services/Cutscene/Events/CutsceneEndedEvent.h"
#include "game/services/Cutscene/Events/CutsceneStartedEvent.h"
#include "tests/game/screens/support/ScreensWorld.h"
#include "tests/support/UiDriver.h"

using namespace screenstest;
using Tumblewick::Cutscene::CutsceneNames;

namespace {

// The result of NameOf is dereferenced unchecked, so the value must be a declared enumerator. The
// text also serves as the scene name in the journal's load lines and as the start of the sequence
// object's name.
std::string Name(CutsceneNames name) { return *DescribeEnum(name).NameOf(name); }

// The cutscene service with the played cutscenes and the intro service, both application-wide.
struct IntroOutroWorld : ScreensWorld {
    // Static because the result goes to the base constructor, before this object's own members
    // exist.
    static WorldOptions Options() {
        auto options = WorldOptions::Cutscenes("PlayedCutsceneInstaller");
        options.Intro = true;
        return options;
    }
    // The two finish listeners read level and coins at the moment the event arrives. That is how
    // the journal shows whether an event came before the payout (level 1, 100 coins) or after it
    // (level 2, 112 coins).
    IntroOutroWorld() : ScreensWorld(Options()) {
        cutscenes = container->Resolve<Tumblewick::Cutscene::ICutsceneService>();
        Listen<Tumblewick::Cutscene::Events::CutsceneStartedEvent>([](const auto& e) { return "started " + Name(e.CutsceneName); });
        Listen<Tumblewick::Cutscene::Events::CutsceneEndedEvent>([](const auto& e) { return "ended " + Name(e.CutsceneName); });
        Listen<Tumblewick::Gameplay::Events::StartGameEvent>([](const auto&) { return std::string("StartGameEvent"); });
        Listen<Tumblewick::GameActions::GameActionFinishGameEvent>(
            [this](const auto&) { return "GameActionFinishGameEvent at level " + std::to_string(user->Level) + " with " + std::to_string(user->Coins) + " coins"; });
        Listen<Tumblewick::Gameplay::Events::FinishGameEvent>(
            [this](const auto&) { return "FinishGameEvent at level " + std::to_string(user->Level) + " with " + std::to_string(user->Coins) + " coins"; });
    }
    // Loads the cutscene as the game scene's start does, its sequence lasting `seconds`.
    void Load(CutsceneNames name, double seconds) {
        auto load = cutscenes->LoadCutscene(name);
        // Ten frames are the limit for a load; one that needs more fails the assertion below.
        for (int i = 0; i < 10 && !load.IsCompleted(); ++i) player.RunFrames(1);
        ASSERT_TRUE(load.IsCompletedSuccessfully());
        // The sequence can be found only after its scene has loaded, so the duration is set last.
        driver.Find<engine::SequencePlayer>(Name(name) + "Sequence")->SetDuration(seconds);
    }
    // Milliseconds of real time until the first journal entry starting with `prefix` (-1: none in 20 s).
    int MillisecondsUntil(const std::string& prefix) {
        // The journal is checked before each frame, so an entry that is already there gives 0. A
        // frame counts as 20 ms, so 5000 means the entry appeared after 250 frames.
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

// One world serves all the rounds, because the long first wait has to be used up by the first
// round and stay used up through the restarts.
TEST(IntroOutro, OnlyTheApplicationsFirstIntroIsInFullAcrossReloadsAndRestarts) {
    IntroOutroWorld w;
    struct Round {
        const char* Name;
        bool Restart; // the Intro's scene was loaded, then unloaded unplayed by a restart
        int FirstWaitMs;
    } rounds[] = {{"first run", false, 5000}, {"game scene reloaded", false, 800}, {"restart", true, 800}, {"second restart", true, 800},
                  {"reloaded after the restarts", false, 800}};
    for (const auto& round : rounds) {
        SCOPED_TRACE(round.Name);
        w.Load(CutsceneNames::Intro, 7.5);
        if (round.Restart) {
            // The asset catalog unloads every scene it loaded, the unplayed Intro's with them.
            auto willRestart = w.bus->Dispatch(Hearthkit::AppRestart::Events::AppWillRestartEvent{});
            ASSERT_TRUE(willRestart.IsCompletedSuccessfully());
            w.player.RunFrames(2);
            ASSERT_EQ(w.driver.Find<engine::SequencePlayer>("IntroSequence"), nullptr);
            engine::Forget(w.bus->Dispatch(Hearthkit::AppRestart::Events::AppRestartedEvent{}));
            w.Load(CutsceneNames::Intro, 7.5);
        }
        // Without this, the entries of the previous round would match at once and both waits would
        // come out as 0.
        w.journal->clear();
        engine::Forget(w.bus->Dispatch(Tumblewick::Gameplay::Intro::Events::StartIntroEvent{}));
        EXPECT_EQ(w.MillisecondsUntil("opened IntroWhitePopup on Popups"), round.FirstWaitMs);
        // Counting starts again at the frame where the popup was found, so the 700 ms run from its
        // opening. The first round ends after 5700 ms and the later ones after 1500 ms, all before
        // the 7.5 s sequence would run out.
        EXPECT_EQ(w.MillisecondsUntil("ended Intro"), 400 + 300);
        EXPECT_EQ(w.Entries("StartGameEvent").size(), 1u);
    }
    EXPECT_TRUE(w.log.Conditions(engine::LogType::Error).empty());
    EXPECT_TRUE(w.log.Conditions(engine::LogType::Exception).empty());
}

TEST(IntroOutro, ALevelsEndRaisesAndPaysBeforeTheEndCutsceneAndSendsBothFinishEventsTwice) {
    struct Case {
        Tumblewick::Level::Data::PathTypes Path;
        CutsceneNames Cutscene;
        bool LoadFails;
    } cases[] = {{Tumblewick::Level::Data::PathTypes::Main, CutsceneNames::EndCity, false},
                 {Tumblewick::Level::Data::PathTypes::Bonus, CutsceneNames::EndHighway, false},
                 {Tumblewick::Level::Data::PathTypes::Main, CutsceneNames::EndCity, true}};
    for (const auto& c : cases) {
        const std::string n = Name(c.Cutscene);
        SCOPED_TRACE(n + (c.LoadFails ? " failing to load" : ""));
        // A new world for each case, since level, coins and the forced load failure would
        // otherwise carry over.
        IntroOutroWorld w;
        w.user->Level = 1;
        w.user->Coins = 100;
        w.coins->CollectCoins(12);
        w.level->PathType = c.Path;
        if (c.LoadFails) w.scenes->FailLoadOf = n;
        w.journal->clear();
        engine::Forget(w.bus->Dispatch(Tumblewick::Gameplay::Intro::Events::StartOutroEvent{}));
        w.Milliseconds(5000); // the sequences last 1.5 and 2 s
        if (c.LoadFails) {
            // With the load failing, the journal stops at the attempt: no cutscene, no popup and
            // no FinishGameEvent. The level and coins checked below still rise, so the payout does
            // not depend on the cutscene.
            EXPECT_EQ(*w.journal, (std::vector<std::string>{"GameActionFinishGameEvent at level 1 with 100 coins", "load " + n}));
        } else {
            // The first action event still sees the old values and the second the raised ones: 100
            // + 12 = 112 coins at level 2. One FinishGameEvent comes while the white popup covers
            // the screen, the other after the cutscene has ended.
            EXPECT_EQ(*w.journal, (std::vector<std::string>{"GameActionFinishGameEvent at level 1 with 100 coins", "load " + n, "started " + n,
                                                            "opened IntroWhitePopup on Transition", "unload " + n,
                                                            "GameActionFinishGameEvent at level 2 with 112 coins", "FinishGameEvent at level 2 with 112 coins",
                                                            "closed IntroWhitePopup on Transition", "ended " + n, "FinishGameEvent at level 2 with 112 coins"}));
        }
        EXPECT_EQ(w.user->Level, 2);
        EXPECT_EQ(w.user->Coins, 112);
        EXPECT_TRUE(w.log.Conditions(engine::LogType::Error).empty());
    }
}
