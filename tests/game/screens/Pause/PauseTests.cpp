/*
 * Drives pausing, the resume countdown and the pause views in a simulated world and checks what
 * they do to the time scale and to a journal. Each test builds its own PauseWorld, calls the pause
 * service or clicks buttons, then runs frames so that views open, count and close. Listeners and
 * the world write events, view openings and closings and scene switches into that one journal, so
 * comparing its entries also checks their order. Most steps depend on the frames run before them:
 * a view is clicked after a frame has let it open, and a resume is complete after the countdown's
 * view has closed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/content/ContentError.h"
#include "engine/content/JsonReader.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphics.h"
#include "framework/ui/Game/UiLayerConstants.h"
#include "game/runner/Gameplay/Events/QuitGameEvent.h"
#include "game/screens/Pause/PauseButtonComponent.h"
#include "game/screens/Pause/PausePopupView.h"
#include "game/screens/Pause/PauseResumeView.h"
#include "game/services/Pause/Events/PauseGameEvent.h"
#include "tests/game/screens/support/ScreensWorld.h"
#include "tests/support/UiDriver.h"

using namespace screenstest;
using Tumblewick::Pause::Events::PauseGameEvent;

namespace {

// Adds a listener for pause events and readers for the countdown to the shared screens world. A
// test that needs different content passes other options, as the countdown cases do with their
// templates.
struct PauseWorld : ScreensWorld {
    explicit PauseWorld(WorldOptions options = {}) : ScreensWorld(std::move(options)) {
        // The entry holds the time scale at the moment the event arrives, not when the test reads
        // the journal. "true at time scale 0" thus proves that time had stopped before the
        // announcement. The cast drops fractions, so a scale of 0.5 would also read as 0.
        Listen<PauseGameEvent>([](const std::shared_ptr<PauseGameEvent>& e) {
            return std::string("PauseGameEvent ") + (e->IsGamePaused ? "true" : "false") + " at time scale " +
                   std::to_string(static_cast<int>(engine::Time::TimeScale()));
        });
    }
    engine::testing::UiDriver driver{player};
    std::string Counter() const { return driver.Label("PauseResumePopup/Counter"); }
    // The counter's texts as they changed, each with the real milliseconds since `start`, until the
    // countdown view closed (or `limitMs`).
    std::vector<std::string> CountdownTimeline(int limitMs = 10000) {
        std::vector<std::string> timeline;
        // No counter text equals this marker, so the first pass records an entry even when the
        // label is empty.
        std::string last = "<none>";
        // The milliseconds are counted by the loop, 20 for each frame run, and are not read from a
        // clock. They match real time as long as one frame of the player lasts 20 ms; with another
        // frame length the expected timelines would no longer fit.
        for (int ms = 0; ms <= limitMs; ms += 20) {
            const std::string now = Counter();
            if (now != last) timeline.push_back(std::to_string(ms) + " " + (now.empty() ? "<empty>" : now) + " scale " +
                                                std::to_string(static_cast<int>(engine::Time::TimeScale())));
            last = now;
            // Checked after the text, so the last sample can give two entries with the same time,
            // such as "3760 <empty> scale 1" and "3760 closed". If the view never closes, the loop
            // ends at the limit and the missing "closed" entry fails the comparison.
            if (!Entries("closed PauseResumePopup").empty()) {
                timeline.push_back(std::to_string(ms) + " closed");
                break;
            }
            player.RunFrames(1);
        }
        return timeline;
    }
};

} // namespace

TEST(PauseService, PausingIsNotCountedAndEveryPausingCallAnnouncesItself) {
    PauseWorld w;
    // Asks for a countdown while pausing; the check at the end that nothing was opened shows that
    // the second argument has no effect here.
    w.pause->SetPause(true, true);
    w.pause->SetPause(true, false); // the same as (true, true): no countdown is involved in pausing
    EXPECT_EQ(engine::Time::TimeScale(), 0.f);
    w.pause->SetPause(false, false);
    EXPECT_EQ(engine::Time::TimeScale(), 1.f);
    // Two pausing calls in a row give two equal entries: a repeated pause is announced again
    // although the time scale is already 0.
    EXPECT_EQ(w.Entries("PauseGameEvent"), (std::vector<std::string>{"PauseGameEvent true at time scale 0",
                                                                     "PauseGameEvent true at time scale 0",
                                                                     "PauseGameEvent false at time scale 1"}));
    EXPECT_TRUE(w.Entries("opened").empty());
}

TEST(PauseService, TheCountdownCountsWholeSecondsInRealTimeAndOnlyItsCloseRestoresTheTimeScale) {
    struct Case {
        const char* Template;
        std::vector<std::string> Timeline;
    };
    // Times are those of the first 20 ms sample that sees the change, so 3760 means that the view
    // closed after the sample at 3740. Countdown0 takes as long as Countdown1: the first number
    // stays for a full second even when it is 0.
    const Case cases[] = {
        {"Countdown3", {"0 3 scale 0", "1000 2 scale 0", "2000 1 scale 0", "3000 GO! scale 0", "3760 <empty> scale 1", "3760 closed"}},
        {"Countdown1", {"0 1 scale 0", "1000 GO! scale 0", "1760 <empty> scale 1", "1760 closed"}},
        {"Countdown0", {"0 0 scale 0", "1000 GO! scale 0", "1760 <empty> scale 1", "1760 closed"}},
        // 0.0004 s of "GO!" is 0 whole milliseconds: the view closes as "GO!" shows.
        {"CountdownShortGo", {"0 3 scale 0", "1000 2 scale 0", "2000 1 scale 0", "3000 <empty> scale 1", "3000 closed"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Template);
        PauseWorld w(WorldOptions::Countdown(c.Template));
        w.pause->SetPause(true, true);
        w.pause->SetPause(false, true);
        // The resume has been requested but time still stands; until the view closes, the pending
        // flag is the sign that a resume is under way.
        EXPECT_EQ(engine::Time::TimeScale(), 0.f);
        EXPECT_TRUE(w.pause->IsCountdownPending());
        // Runs the frames itself, so the checks below see the state after the countdown has
        // closed.
        EXPECT_EQ(w.CountdownTimeline(), c.Timeline);
        EXPECT_FALSE(w.pause->IsCountdownPending());
        EXPECT_EQ(w.Entries("PauseGameEvent").back(), "PauseGameEvent false at time scale 1");
        // One entry for the pause and one for the resume: neither the request for the countdown
        // nor its ticks are announced.
        EXPECT_EQ(w.Entries("PauseGameEvent").size(), 2u);
    }
}

TEST(PauseService, TwoResumesBeforeTheCountdownClosesUnpauseOnce) {
    PauseWorld w;
    w.pause->SetPause(true, true);
    w.pause->SetPause(false, true);
    // Puts the second resume in the middle of the running countdown. The 5000 ms after it would be
    // enough even for a countdown started afresh, so a second close or a second event would show
    // in the journal.
    w.Milliseconds(1000);
    w.pause->SetPause(false, true);
    w.Milliseconds(5000);
    EXPECT_EQ(w.Entries("closed PauseResumePopup").size(), 1u);
    EXPECT_EQ(w.Entries("PauseGameEvent"),
              (std::vector<std::string>{"PauseGameEvent true at time scale 0", "PauseGameEvent false at time scale 1"}));
    // A later countdown is waited for again.
    w.pause->SetPause(true, true);
    w.pause->SetPause(false, true);
    EXPECT_TRUE(w.pause->IsCountdownPending());
    w.Milliseconds(4000);
    EXPECT_EQ(engine::Time::TimeScale(), 1.f);
    // Two full rounds of pause and resume, two entries each. A stale pending state from the
    // doubled resume would have left the second round without its last entry.
    EXPECT_EQ(w.Entries("PauseGameEvent").size(), 4u);
}

TEST(PauseService, OnlyTheViewNamedPauseResumePopupEndsTheCountdown) {
    PauseWorld w;
    w.pause->SetPause(true, true);
    w.pause->SetPause(false, true);
    auto popup = w.ui->OpenUiAsync<Tumblewick::Pause::PausePopupView>(UiLayerConstants::Popups());
    w.player.RunFrames(1);
    // Closes the popup directly instead of through its buttons, so another view's close reaches
    // the pause service while the countdown is still running.
    w.ui->CloseUi<Tumblewick::Pause::PausePopupView>(UiLayerConstants::Popups());
    w.player.RunFrames(1);
    // The filter text does not match "closed PauseResumePopup", so this counts the popup's close
    // alone.
    EXPECT_EQ(w.Entries("closed PausePopup").size(), 1u);
    EXPECT_TRUE(w.pause->IsCountdownPending());
    // The popup paused again as it opened; the countdown's close still resumes.
    w.Milliseconds(4000);
    EXPECT_FALSE(w.pause->IsCountdownPending());
    EXPECT_EQ(engine::Time::TimeScale(), 1.f);
}

TEST(PausePopup, OpeningPausesAndContinueOrCloseResumeThroughTheCountdown) {
    for (const char* button : {"PausePopup/Continue", "PausePopup/Close"}) {
        SCOPED_TRACE(button);
        PauseWorld w;
        auto open = w.ui->OpenUiAsync<Tumblewick::Pause::PausePopupView>(UiLayerConstants::Popups());
        // One frame lets the opening finish; the popup has then paused the game and its buttons
        // can be clicked.
        w.player.RunFrames(1);
        EXPECT_EQ(engine::Time::TimeScale(), 0.f);
        ASSERT_TRUE(w.driver.Click(button));
        w.player.RunFrames(1);
        // The popup is already on its way out, yet time stays stopped: the click hands over to the
        // countdown instead of resuming directly.
        EXPECT_EQ(engine::Time::TimeScale(), 0.f);
        w.Milliseconds(4000);
        EXPECT_EQ(engine::Time::TimeScale(), 1.f);
        EXPECT_EQ(w.Entries("opened"), (std::vector<std::string>{"opened PausePopup on Popups", "opened PauseResumePopup on Popups"}));
        EXPECT_EQ(w.Entries("closed"), (std::vector<std::string>{"closed PausePopup on Popups", "closed PauseResumePopup on Popups"}));
        EXPECT_EQ(w.Entries("PauseGameEvent"),
                  (std::vector<std::string>{"PauseGameEvent true at time scale 0", "PauseGameEvent false at time scale 1"}));
        // A click needs an open view, so after the close the button no longer takes one.
        EXPECT_FALSE(w.driver.CanClick(button));
    }
}

TEST(PausePopup, QuitAnnouncesItselfThenResumesThenReloadsTheGameSceneWithoutCover) {
    PauseWorld w;
    w.Listen<Tumblewick::Gameplay::Events::QuitGameEvent>([](const auto&) {
        return "QuitGameEvent at time scale " + std::to_string(static_cast<int>(engine::Time::TimeScale()));
    });
    // The stored balance and the 12 coins collected in the run are kept apart. A quit that paid
    // out would give 112 instead of 100.
    w.user->Coins = 100;
    w.coins->CollectCoins(12);
    auto open = w.ui->OpenUiAsync<Tumblewick::Pause::PausePopupView>(UiLayerConstants::Popups());
    w.player.RunFrames(1);
    // Drops the entries for opening and pausing, so the exact list below starts with the click.
    w.journal->clear();
    ASSERT_TRUE(w.driver.Click("PausePopup/Quit"));
    // No frame runs between the click and this check, so all four steps happen within the click
    // itself. The time scale is back at 1 before the scene switch, so the reloaded scene does not
    // start with time stopped.
    EXPECT_EQ(*w.journal, (std::vector<std::string>{"QuitGameEvent at time scale 0", "PauseGameEvent false at time scale 1",
                                                    "closed PausePopup on Popups", "switch GameScene to GameScene additive at time scale 1"}));
    w.player.RunFrames(2);
    EXPECT_TRUE(w.Entries("opened").empty()); // no cover, no countdown
    EXPECT_EQ(w.user->Coins, 100) << "a quit pays nothing";
}

TEST(PausePopup, ButtonsAreWiredOnceWhileOpenAcrossReopenings) {
    PauseWorld w;
    // The second round finds listeners left behind by the first: without the removal on close, the
    // count would be 2 and one click would act twice.
    for (int opening = 0; opening < 2; ++opening) {
        auto open = w.ui->OpenUiAsync<Tumblewick::Pause::PausePopupView>(UiLayerConstants::Popups());
        w.player.RunFrames(1);
        for (const char* name : {"PausePopup/Continue", "PausePopup/Close", "PausePopup/Quit"})
            EXPECT_EQ(w.driver.Find<engine::Button>(name)->OnClick.RuntimeListenerCount(), 1u) << name;
        ASSERT_TRUE(w.driver.Click("PausePopup/Continue"));
        w.Milliseconds(4000);
        // The buttons can still be found after the close, which is why their listeners have to be
        // removed rather than vanish with the view.
        for (const char* name : {"PausePopup/Continue", "PausePopup/Close", "PausePopup/Quit"})
            EXPECT_EQ(w.driver.Find<engine::Button>(name)->OnClick.RuntimeListenerCount(), 0u) << name;
    }
    EXPECT_EQ(w.Entries("PauseGameEvent").size(), 4u);
}

namespace {
// A HUD pause button as the game view's template holds one, made with injection into the game scene.
std::shared_ptr<Tumblewick::Pause::PauseButtonComponent> MakePauseButton(PauseWorld& w) {
    // Parsed on the first call and kept for later ones; each call makes its own instance. The
    // button and the component sit on the same object, and "." points the component's field at
    // that object.
    static const auto holder = engine::ObjectTemplate::FromJson(engine::content::JsonReader::Parse(R"({
        "Name": "PauseButton",
        "Components": [{"$type": "RectTransform"}, {"$type": "Canvas"}, {"$type": "Button"},
                       {"$type": "PauseButtonComponent", "PauseButton": "."}]})"));
    auto go = w.container->InstantiatePrefab(*holder);
    return go->GetComponent<Tumblewick::Pause::PauseButtonComponent>();
}
} // namespace

TEST(PauseButton, OpensThePopupOnlyWhileRacingAndNotWhileACountdownIsPending) {
    PauseWorld w;
    auto button = MakePauseButton(w);
    w.gameplay->Racing = false; // the intro, a cutscene, after a death
    // The click itself succeeds: the button stays clickable outside a race, and its handler is
    // what declines to open the popup.
    ASSERT_TRUE(w.driver.Click("PauseButton"));
    w.player.RunFrames(1);
    EXPECT_TRUE(w.Entries("opened").empty());
    EXPECT_EQ(engine::Time::TimeScale(), 1.f);

    w.gameplay->Racing = true;
    ASSERT_TRUE(w.driver.Click("PauseButton"));
    w.player.RunFrames(1);
    EXPECT_EQ(w.Entries("opened"), (std::vector<std::string>{"opened PausePopup on Popups"}));
    ASSERT_TRUE(w.driver.Click("PausePopup/Continue"));
    w.Milliseconds(1000);
    // The countdown shows and the run is "racing" again (a revive sets it running): a press now would
    // leave the popup open over a game that the countdown's close sets going.
    ASSERT_TRUE(w.driver.Click("PauseButton"));
    w.player.RunFrames(1);
    // The two entries are the first popup and its countdown; a popup opened by this press would
    // make three.
    EXPECT_EQ(w.Entries("opened").size(), 2u);
    // Together with the 1000 ms above this makes 4000 ms, enough for the countdown to close. The
    // next press then opens the popup again, which shows that the refusal ends with the countdown.
    w.Milliseconds(3000);
    EXPECT_EQ(engine::Time::TimeScale(), 1.f);
    ASSERT_TRUE(w.driver.Click("PauseButton"));
    w.player.RunFrames(1);
    EXPECT_EQ(w.Entries("opened PausePopup").size(), 2u);
    EXPECT_EQ(engine::Time::TimeScale(), 0.f);

    // Disabled, the button is unwired; enabled again, wired once.
    auto click = w.driver.Find<engine::Button>("PauseButton");
    button->SetEnabled(false);
    EXPECT_EQ(click->OnClick.RuntimeListenerCount(), 0u);
    button->SetEnabled(true);
    EXPECT_EQ(click->OnClick.RuntimeListenerCount(), 1u);
}

TEST(PauseResumeView, CountdownValuesAreCheckedAtLoad) {
    struct Case {
        const char* Fields;
        const char* Problem; // empty: loads
    };
    // Zero is allowed for both values, negative ones are not. 1e40 is a valid JSON number but lies
    // beyond the largest float, about 3.4e38, and is refused rather than loaded as infinity.
    const Case cases[] = {
        {R"("TotalSeconds": 0, "GoDuration": 0)", ""},
        {R"("TotalSeconds": -1, "GoDuration": 0.75)", "TotalSeconds"},
        {R"("TotalSeconds": 3, "GoDuration": -0.5)", "GoDuration"},
        {R"("TotalSeconds": 3, "GoDuration": 1e40)", "GoDuration"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Fields);
        const std::string json = std::string(R"({"Name": "Countdown", "Components": [{"$type": "PauseResumeView", )") + c.Fields + "}]}";
        if (*c.Problem == 0) {
            EXPECT_NO_THROW(engine::ObjectTemplate::FromJson(engine::content::JsonReader::Parse(json)));
            continue;
        }
        try {
            engine::ObjectTemplate::FromJson(engine::content::JsonReader::Parse(json));
            // Reached when the load did not throw. It records a failure without throwing, so the
            // remaining cases still run.
            ADD_FAILURE() << "loaded";
        } catch (const engine::content::ContentError& error) {
            // The message has to name the offending field, so that whoever edits the content can
            // find it.
            EXPECT_NE(std::string(error.what()).find(c.Problem), std::string::npos) << error.what();
        }
    }
}

TEST(PausePopup, ThePopupAndTheUiServiceAreFreedWithTheContainer) {
    // The popup's presenter holds the pause service, which holds the UI service, whose layers hold
    // the popup: the container's teardown has to let go of them.
    std::weak_ptr<Hearthkit::Ui::IUiService> ui;
    std::weak_ptr<Tumblewick::Pause::PausePopupView> view;
    {
        PauseWorld w;
        auto open = w.ui->OpenUiAsync<Tumblewick::Pause::PausePopupView>(UiLayerConstants::Popups());
        w.player.RunFrames(1);
        ui = w.ui;
        view = w.driver.Find<Tumblewick::Pause::PausePopupView>("PausePopup");
        // Guards the final check: a view that was never found would be expired from the start and
        // make that check pass for nothing.
        ASSERT_FALSE(view.expired());
    }
    EXPECT_TRUE(view.expired());
    EXPECT_TRUE(ui.expired());
}
