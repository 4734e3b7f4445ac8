// Every wait of a run without a person has its end: the boot's or the level's failure ends it at
// once, a level that never comes and a run that stops moving end it after their bound, each with
// an Error line that says why; a death or an outro ends it at its popup, or with a Warning when
// the popup does not come.
#include "app/ScriptedRun.h"
#include "engine/core/Player.h"
#include "engine/log/Log.h"
#include "framework/core/EventBus/EventBus.h"
#include "game/runner/Gameplay/Events/FinishGameEvent.h"
#include "game/runner/Gameplay/Intro/Events/StartIntroEvent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <stdexcept>
#include <string>

using Tumblewick::App::ScriptedRun;
using Outcome = ScriptedRun::Outcome;

namespace {

// One frame of the world the run waits on, with the frame's number.
struct World {
    std::shared_ptr<Hearthkit::EventBus::EventBus> Bus = std::make_shared<Hearthkit::EventBus::EventBus>();
    // The run reads this through a callback, so a case reports a failure or a build in progress
    // just by setting a field, without an event.
    ScriptedRun::StartState Start;
    // Counted apart from the frames and raised only by the cases themselves. A case that leaves it
    // alone gets \"at step 0\" in its last line, whatever frame it ends on.
    std::int64_t Steps = 0;
    int StartsSeen = 0;
    std::set<std::string> Open; // the views open, by class
    bool PressesLeft = false;   // the --ui file still has actions
    bool PlayButtonShown = true;


    void LevelBuilt() { engine::Forget(Bus->Dispatch(Tumblewick::Level::Events::LevelServiceInitializedEvent{})); }
    // The cases pass the frame number as z, so each call reports a row further on than the one
    // before.
    void NewRow(int z) { engine::Forget(Bus->Dispatch(Tumblewick::Gameplay::Events::CharacterReachedNewRow(z, 10.f))); }
    void Died() { engine::Forget(Bus->Dispatch(Tumblewick::Gameplay::Events::CharacterDeathEvent{})); }
    void OutroStarted() { engine::Forget(Bus->Dispatch(Tumblewick::Gameplay::Intro::Events::StartOutroEvent{})); }
    void Finished() { engine::Forget(Bus->Dispatch(Tumblewick::Gameplay::Events::FinishGameEvent{})); }
};

// Counts how often the intro was started, whether by the play button or by a case. It writes into
// an int owned by the World, which has to outlive it.
struct StartCounter : Hearthkit::EventBus::IEventListener<Tumblewick::Gameplay::Intro::Events::StartIntroEvent> {
    int* Count;
    explicit StartCounter(int* count) : Count(count) {}
    engine::Task<> OnEvent(Tumblewick::Gameplay::Intro::Events::StartIntroEvent) override {
        ++*Count;
        return engine::Task<>::Completed();
    }
};

// What Play saw of a run: Frame is the number of the last frame played, and Line stays empty if
// the run logged no ending.
struct Ended {
    Outcome How = Outcome::Running;
    std::int64_t Frame = -1;
    std::string Line; // the run's last line
};

// Runs frames (at most `frames`) until the run ends; `frame(world, n)` acts before frame n.
Ended Play(const std::function<void(World&, std::int64_t)>& frame, std::int64_t frames = 20000) {
    // Everything the run refers to is local to this call: the callbacks hold references to world,
    // and the run is made last and detached before the function returns.
    engine::PlayerSettings settings;
    settings.Headless = true;
    engine::Player player(settings);
    World world;
    auto counter = std::make_shared<StartCounter>(&world.StartsSeen);
    world.Bus->AddListener<Tumblewick::Gameplay::Intro::Events::StartIntroEvent>(counter);
    engine::LogCapture log;
    ScriptedRun::Screen screen;
    // The play button: reached once the view is there, and then it starts the intro.
    screen.PressPlay = [&world]() -> std::string {
        // A text that is not empty means the press failed, and the run repeats it as the reason
        // when it gives up; an empty one means it worked.
        if (!world.PlayButtonShown) return "the view is not loaded";
        engine::Forget(world.Bus->Dispatch(Tumblewick::Gameplay::Intro::Events::StartIntroEvent{}));
        return {};
    };
    screen.Open = [&world](const std::string& view) { return world.Open.contains(view); };
    screen.NothingLeftToPress = [&world] { return !world.PressesLeft; };
    auto run = std::make_shared<ScriptedRun>(player, world.Bus, [&world] { return world.Steps; }, [&world] { return world.Start; },
                                             std::move(screen));
    run->Attach();
    Ended ended;
    // The case acts first and the frame runs after it, so something set at n = 5 can end the run
    // in frame 5. The loop stops once the run has asked the player to quit, which makes Frame the
    // frame it ended in.
    for (std::int64_t n = 0; n < frames && !player.QuitRequested(); ++n) {
        frame(world, n);
        player.RunFrame();
        ended.Frame = n;
    }
    ended.How = run->GetOutcome();
    // Picks out the run's closing line and puts its log type in front, so the cases can check the
    // severity and the text with one prefix.
    for (const auto& message : log.Messages())
        if (message.Condition.rfind("Scripted run ended", 0) == 0) ended.Line = std::string(engine::ToString(message.Type)) + ": " + message.Condition;
    run->Detach();
    return ended;
}

// Turns seconds into frames of 0.02 s, rounded up: 60 s gives 3000 frames and 10 s gives 500.
std::int64_t FramesOf(float seconds) { return static_cast<std::int64_t>(std::ceil(seconds / 0.02f)); }

} // namespace

TEST(ScriptedRunEnds, EveryWaitEndsWithALineThatSaysWhy) {
    const auto bootFailure = std::make_exception_ptr(std::runtime_error("Failed to load scene ´GameScene´ ---> Scenes/GameScene.json"));
    const auto buildFailure = std::make_exception_ptr(std::runtime_error("Resources/TitleData/TitleData: $.PowerupsModel: no model"));
    struct Case {
        const char* Name;
        std::function<void(World&, std::int64_t)> Frame;
        Outcome How;
        std::int64_t EndFrame; // -1: not ended within the frames played
        std::string Line;      // the start of the last line
    };
    // How EndFrame is worked out: the start's bound counts from frame 0, so its 3000 frames end
    // with frame 2999. A wait begun by an event in frame k ends in frame k plus its bound, such as
    // 2 + 3000 = 3002 for a hero who never moves or 100 + 500 = 600 for a popup.
    const Case cases[] = {
        {"the boot fails", [&](World& w, std::int64_t n) { if (n == 5) w.Start.BootFailure = bootFailure; },
         Outcome::BootFailed, 5, "Error: Scripted run ended at step 0: the boot failed: std::runtime_error: Failed to load scene"},
        {"the level's build fails",
         [&](World& w, std::int64_t n) {
             if (n == 3) w.Start.LevelFailure = buildFailure;
         },
         Outcome::LevelFailed, 3,
         "Error: Scripted run ended at step 0: the level could not be built: std::runtime_error: Resources/TitleData/TitleData: $.PowerupsModel"},
        {"a listener of the build fails after the event",
         [&](World& w, std::int64_t n) {
             // The level counts as built and failed in the same frame, and the failure has to win.
             if (n == 3) {
                 w.LevelBuilt();
                 w.Start.LevelFailure = buildFailure;
             }
         },
         Outcome::LevelFailed, 3, "Error: Scripted run ended at step 0: the level could not be built"},
        {"no level ever comes", [](World&, std::int64_t) {}, Outcome::LevelNotBuilt, FramesOf(ScriptedRun::StartSeconds) - 1,
         "Error: Scripted run ended at step 0: no level was built in 60 s (3000 frames)"},
        {"the level is built but the play button never shows",
         [](World& w, std::int64_t n) {
             // The build in frame 2 does not restart the bound: the run still ends in frame 2999,
             // counted from the first frame.
             w.PlayButtonShown = false;
             if (n == 2) w.LevelBuilt();
         },
         Outcome::PlayNotPressed, FramesOf(ScriptedRun::StartSeconds) - 1,
         "Error: Scripted run ended at step 0: the play button could not be pressed in 60 s (3000 frames): the view is not loaded"},
        {"the play button shows a while after the build: pressed then",
         [](World& w, std::int64_t n) {
             // The build comes in frame 2 and the button only in frame 30, so the press has to be
             // tried again until it works. The rows from frame 31 on keep the stall bound away.
             w.PlayButtonShown = n >= 30;
             if (n == 2) w.LevelBuilt();
             if (n > 30) w.NewRow(static_cast<int>(n));
         },
         Outcome::Running, -1, ""},
        {"the run starts and the hero never moves",
         [](World& w, std::int64_t n) {
             if (n == 2) w.LevelBuilt();
         },
         Outcome::Stalled, 2 + FramesOf(ScriptedRun::StallSeconds), "Error: Scripted run ended at step 0: the hero reached no new row for 60 s"},
        {"the hero dies and the physics steps stop (a game paused for good)",
         [](World& w, std::int64_t n) {
             if (n == 2) w.LevelBuilt();
             // Frames 3 to 99 make 97 steps, and then the count stands still. The popup wait still
             // ends in frame 600, because its bound counts frames and not steps.
             if (n > 2 && n < 100) {
                 w.NewRow(static_cast<int>(n));
                 ++w.Steps;
             }
             if (n == 100) w.Died();
         },
         Outcome::NoPopup, 100 + FramesOf(ScriptedRun::PopupSeconds),
         "Warning: Scripted run ended at step 97: no popup opened within 10 s of the hero's death"},
        {"the hero dies and no popup comes",
         [](World& w, std::int64_t n) {
             if (n == 2) w.LevelBuilt();
             // Steps go on from frame 3 to frame 600, which gives the 598 in the line.
             if (n > 2) ++w.Steps;
             if (n == 100) w.Died();
         },
         Outcome::NoPopup, 100 + FramesOf(ScriptedRun::PopupSeconds),
         "Warning: Scripted run ended at step 598: no popup opened within 10 s of the hero's death: waited for KeepPlayingPopupView"},
        {"the hero dies and the revive popup opens",
         [](World& w, std::int64_t n) {
             if (n == 2) w.LevelBuilt();
             if (n > 2) ++w.Steps;
             if (n == 100) w.Died();
             // The popup opens 75 frames after the death, well within 500, and ends the run in
             // that same frame; steps 3 to 175 make 173.
             if (n == 175) w.Open.insert("KeepPlayingPopupView");
         },
         Outcome::RevivePopupOpened, 175, "Log: Scripted run ended at step 173: the revive popup opened"},
        {"a revive popup that the --ui file still answers: the run goes on, and the wait's bound is over",
         [](World& w, std::int64_t n) {
             if (n == 2) {
                 w.LevelBuilt();
                 // With presses left the open popup is no ending, since the file may still answer
                 // it. It closes in frame 200, and the run has to go on past frame 600, where the
                 // wait would have run out.
                 w.PressesLeft = true;
             }
             if (n > 2) w.NewRow(static_cast<int>(n));
             if (n == 100) w.Died();
             if (n == 175) w.Open.insert("KeepPlayingPopupView");
             if (n == 200) w.Open.clear();
         },
         Outcome::Running, -1, ""},
        {"a revive popup that was open before the death is not the death's",
         [](World& w, std::int64_t n) {
             if (n == 2) w.LevelBuilt();
             if (n > 2) w.NewRow(static_cast<int>(n));
             if (n == 50) w.Open.insert("LevelWonPopupView");
         },
         Outcome::Running, -1, ""},
        {"the outro: the level-won popup opens on the first finish, the run ends after the second",
         [](World& w, std::int64_t n) {
             if (n == 2) w.LevelBuilt();
             if (n > 2) ++w.Steps;
             if (n == 100) w.OutroStarted();
             if (n == 200) {
                 // The first finish and the popup come together and do not end the run yet; only
                 // the second finish in frame 260 does. Steps 3 to 260 make 258.
                 w.Finished();
                 w.Open.insert("LevelWonPopupView");
             }
             if (n == 260) w.Finished();
         },
         Outcome::LevelWon, 260, "Log: Scripted run ended at step 258: the level-won popup opened and the outro finished"},
        {"the outro whose popup never opens",
         [](World& w, std::int64_t n) {
             if (n == 2) w.LevelBuilt();
             if (n > 2) ++w.Steps;
             if (n == 100) w.OutroStarted();
             // Two finishes without a popup are not a win. The bound counts from the outro's start
             // in frame 100, not from the finishes, so it still ends in frame 600.
             if (n == 200 || n == 201) w.Finished();
         },
         Outcome::NoPopup, 100 + FramesOf(ScriptedRun::PopupSeconds),
         "Warning: Scripted run ended at step 598: no popup opened within 10 s of the outro's start: waited for LevelWonPopupView"},
        {"a revive popup that the --ui file gives up: the game scene loads again and the run ends back at the menu",
         [](World& w, std::int64_t n) {
             if (n == 2) {
                 w.LevelBuilt();
                 w.PressesLeft = true;
             }
             if (n > 2 && n < 100) ++w.Steps;
             if (n == 100) w.Died();
             if (n == 175) w.Open.insert("KeepPlayingPopupView");
             // Closing the popup and using up the presses does not end the run by itself; that
             // happens when the level is built again in frame 190. The steps stopped after frame
             // 99, so the line says 97.
             if (n == 180) {
                 w.Open.clear();
                 w.PressesLeft = false;
             }
             if (n == 190) w.LevelBuilt();
         },
         Outcome::BackAtMenu, 190, "Log: Scripted run ended at step 97: back at the menu with nothing left to press"},
        {"a claimed level-won popup with presses left: the menu's play button starts the next run, which goes on",
         [](World& w, std::int64_t n) {
             if (n == 2) {
                 w.LevelBuilt();
                 w.PressesLeft = true;
             }
             // Two stretches of rows, one for each run, with the outro, the popup and the menu in
             // between.
             if ((n > 2 && n < 100) || n > 210) w.NewRow(static_cast<int>(n));
             if (n == 100) w.OutroStarted();
             if (n == 150) {
                 w.Finished();
                 w.Open.insert("LevelWonPopupView");
             }
             if (n == 151) w.Finished();
             if (n == 160) w.Open.clear();
             if (n == 170) w.LevelBuilt();
             // The case starts the intro itself, standing in for a press by the file. From here on
             // the run no longer counts as being at the menu, so losing its presses in frame 5000
             // must not end it.
             if (n == 200) engine::Forget(w.Bus->Dispatch(Tumblewick::Gameplay::Intro::Events::StartIntroEvent{}));
             if (n == 5000) w.PressesLeft = false; // the next run is no longer at the menu
         },
         Outcome::Running, -1, ""},
        {"a hero who keeps reaching rows runs on",
         [](World& w, std::int64_t n) {
             if (n == 2) w.LevelBuilt();
             if (n > 2) {
                 w.NewRow(static_cast<int>(n));
                 ++w.Steps;
             }
         },
         Outcome::Running, -1, ""},
        {"a build still going on when its event comes: the start waits for its end",
         [](World& w, std::int64_t n) {
             if (n == 2) {
                 // The event arrives while the build is still under way. The play button may be
                 // pressed only after the flag falls in frame 40, and the rows begin right after
                 // that.
                 w.Start.LevelBuilding = true;
                 w.LevelBuilt();
             }
             if (n == 40) w.Start.LevelBuilding = false;
             if (n > 40) w.NewRow(static_cast<int>(n));
         },
         Outcome::Running, -1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // 10000 frames lie well beyond the latest bound, frame 3002, so a case that should go on
        // has had time to fail.
        const Ended ended = Play(c.Frame, 10000);
        EXPECT_EQ(ended.How, c.How);
        if (c.EndFrame >= 0) {
            EXPECT_EQ(ended.Frame, c.EndFrame);
            EXPECT_EQ(ended.Line.rfind(c.Line, 0), 0u) << ended.Line;
            // The severity has to fit the outcome in both directions: Error exactly for failures,
            // Warning exactly for a missing popup, and so neither of them for the other endings.
            EXPECT_TRUE(ScriptedRun::IsFailure(c.How) == (ended.Line.rfind("Error", 0) == 0));
            EXPECT_TRUE((c.How == Outcome::NoPopup) == (ended.Line.rfind("Warning", 0) == 0));
        } else {
            EXPECT_EQ(ended.Frame, 9999) << "ran every frame";
        }
    }
}

// The run starts only on a level that was built: never on a failed one, and only once.
TEST(ScriptedRunEnds, TheRunStartsOnceAndOnlyOnABuiltLevel) {
    // Starts at -1 so that the 0 expected below can only come from a frame that really ran.
    int starts = -1;
    Play([&](World& w, std::int64_t n) {
        if (n == 2) {
            // The event comes during the build and the build then fails in frame 10, so the level
            // is never ready and the intro must not start.
            w.Start.LevelBuilding = true;
            w.LevelBuilt();
        }
        if (n == 10) {
            w.Start.LevelBuilding = false;
            w.Start.LevelFailure = std::make_exception_ptr(std::runtime_error("x"));
        }
        starts = w.StartsSeen;
    });
    EXPECT_EQ(starts, 0);
    Play([&](World& w, std::int64_t n) {
        // The level is built twice, but the second event comes while the run is already going and
        // must not press play again. The 100 frames reach well past it.
        if (n == 2 || n == 30) w.LevelBuilt();
        if (n > 2) w.NewRow(static_cast<int>(n));
        starts = w.StartsSeen;
    }, 100);
    EXPECT_EQ(starts, 1);
}
