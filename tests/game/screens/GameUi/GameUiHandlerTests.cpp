#include <gtest/gtest.h>

#include "engine/ui/Graphics.h"
#include "game/runner/Gameplay/Events/CharacterDeathEvent.h"
#include "game/runner/Gameplay/Events/FinishGameEvent.h"
#include "framework/ui/Game/UiLayerConstants.h"
#include "game/screens/GameUi/GameUiHandler.h"
#include "game/screens/GameUi/KeepPlayingPopupView.h"
#include "tests/game/screens/support/ScreensWorld.h"
#include "tests/support/UiDriver.h"

using namespace screenstest;
using Tumblewick::Gameplay::Events::CharacterDeathEvent;
using Tumblewick::Gameplay::Events::FinishGameEvent;

namespace {

// The shipped popups, opened by a game UI handler in the game scene.
struct GameUiWorld : ScreensWorld {
    static WorldOptions Shipped() {
        WorldOptions options;
        options.Root = std::filesystem::path(TW_SOURCE_DIR) / "content";
        return options;
    }
    GameUiWorld() : ScreensWorld(Shipped()) {
        auto object = game->CreateGameObject("GameUi");
        object->SetActive(false); // injected before it wakes, as the scene context does
        object->AddComponent<Tumblewick::Ui::GameUiHandler>();
        container->InjectGameObject(*object);
        object->SetActive(true);
    }
    engine::testing::UiDriver driver{player};
    void Collect(int coins) { this->coins->CollectCoins(coins); }
    bool Open(const std::string& name) const {
        int open = 0;
        for (const auto& entry : *journal) {
            if (entry.rfind("opened " + name + " ", 0) == 0) ++open;
            if (entry.rfind("closed " + name + " ", 0) == 0) --open;
        }
        return open > 0;
    }
    // Milliseconds of real time until the view named `name` has opened (or -1 within `limitMs`).
    int MillisecondsUntilOpen(const std::string& name, int limitMs = 5000) {
        for (int ms = 0; ms <= limitMs; ms += 20) {
            if (Open(name)) return ms;
            player.RunFrames(1);
        }
        return -1;
    }
};

} // namespace

// Each death opens the revive popup 1500 ms of real time later, with the coins of that moment, and
// the popup pauses the game; a second death in the run (after the popup went) schedules its own.
TEST(GameUiHandler, EachDeathOpensTheRevivePopup1500MsLaterWithTheRunsCoinsThen) {
    GameUiWorld w;
    w.Collect(3);
    engine::Forget(w.bus->Dispatch(CharacterDeathEvent{}));
    w.Milliseconds(1000);
    w.Collect(4); // still in the run while the hero falls
    EXPECT_EQ(w.MillisecondsUntilOpen("KeepPlayingPopup"), 500);
    EXPECT_EQ(w.driver.Label("KeepPlayingPopup/Coins"), "7");
    EXPECT_EQ(engine::Time::TimeScale(), 0.f) << "the popup pauses the game as it opens";

    w.ui->CloseUi<Tumblewick::Ui::KeepPlayingPopupView>(UiLayerConstants::Popups()); // as a revive closes it
    w.pause->SetPause(false, false);
    w.Collect(5);
    engine::Forget(w.bus->Dispatch(CharacterDeathEvent{}));
    EXPECT_EQ(w.MillisecondsUntilOpen("KeepPlayingPopup"), 1500) << "the same popup, opened again";
    EXPECT_EQ(w.driver.Label("KeepPlayingPopup/Coins"), "12");
    EXPECT_EQ(w.Entries("opened KeepPlayingPopup").size(), 2u);
}

// Giving up resumes at once, closes the popup, pays what the run collected (nothing for none) and
// reloads the game scene behind the transition cover, which goes once the reload is done.
TEST(GameUiHandler, GivingUpAtTheRevivePopupPaysTheCoinsAndReloadsBehindTheCover) {
    for (const int coins : {0, 12}) {
        SCOPED_TRACE(coins);
        GameUiWorld w;
        w.user->Coins = 100;
        w.Collect(coins);
        engine::Forget(w.bus->Dispatch(CharacterDeathEvent{}));
        ASSERT_GE(w.MillisecondsUntilOpen("KeepPlayingPopup"), 0);
        w.journal->clear();
        ASSERT_TRUE(w.driver.Click("KeepPlayingPopup/Close"));
        w.Milliseconds(200);
        EXPECT_EQ(engine::Time::TimeScale(), 1.f);
        EXPECT_EQ(w.user->Coins, 100 + coins);
        EXPECT_EQ(*w.journal, (std::vector<std::string>{"closed KeepPlayingPopup on Popups", "opened TransitionPopup on Transition",
                                                        "switch GameScene to GameScene additive at time scale 1",
                                                        "closed TransitionPopup on Transition"}));
    }
}

// Each FinishGameEvent opens the level-won popup with the run's coins, and its dispatch waits for
// that open; the second finish of a level's end finds it open and keeps it. The win music starts
// once it has opened; the claim plays the menu music and reloads the game scene behind the cover,
// closing the popup under it.
TEST(GameUiHandler, EachFinishOpensTheLevelWonPopupAndItsDispatchWaitsForTheOpen) {
    GameUiWorld w;
    w.Collect(31);
    auto first = w.bus->Dispatch(FinishGameEvent{});
    for (int i = 0; i < 100 && !first.IsCompleted(); ++i) w.player.RunFrames(1);
    ASSERT_TRUE(first.IsCompleted());
    EXPECT_TRUE(w.Open("LevelWonPopup")) << "open when the dispatch is done";
    EXPECT_EQ(w.driver.Label("LevelWonPopup/Coins"), "31");
    auto second = w.bus->Dispatch(FinishGameEvent{});
    for (int i = 0; i < 100 && !second.IsCompleted(); ++i) w.player.RunFrames(1);
    EXPECT_TRUE(second.IsCompleted());
    EXPECT_EQ(w.Entries("opened LevelWonPopup").size(), 1u);
    EXPECT_EQ(w.driver.Label("LevelWonPopup/Coins"), "31");
    EXPECT_EQ(w.audio->Music, (std::vector<std::string>{"music_win_loop"}));

    w.journal->clear();
    ASSERT_TRUE(w.driver.Click("LevelWonPopup/Claim"));
    w.Milliseconds(200);
    EXPECT_EQ(w.audio->Music, (std::vector<std::string>{"music_win_loop", "music_menu"}));
    EXPECT_EQ(*w.journal, (std::vector<std::string>{"opened TransitionPopup on Transition", "closed LevelWonPopup on Popups",
                                                    "switch GameScene to GameScene additive at time scale 1",
                                                    "closed TransitionPopup on Transition"}));
}
