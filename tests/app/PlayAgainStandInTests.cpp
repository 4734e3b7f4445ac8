#include "app/Application.h"
#include "app/StandIns/PlayAgainStandIn.h"
#include "engine/core/Player.h"
#include "engine/di/ProjectContext.h"
#include "engine/log/Log.h"
#include "framework/core/EventBus/IEventBus.h"
#include "game/runner/Gameplay/Events/StartGameEvent.h"
#include "tests/support/TempDir.h"
#include "tests/support/UiDriver.h"

#include <gtest/gtest.h>

using namespace Tumblewick;

namespace {
struct StartCounter : Hearthkit::EventBus::IEventListener<Gameplay::Events::StartGameEvent> {
    int Starts = 0;
    engine::Task<> OnEvent(Gameplay::Events::StartGameEvent) override {
        ++Starts;
        return engine::Task<>::Completed();
    }
};
} // namespace

// A key press starts the intro once the level is built, and the intro the run; the hero (with no
// input) dies at the first blocking obstacle and the revive popup opens; giving up there reloads
// the game scene, whose new level takes the next press.
TEST(AppPlayAgain, APressStartsTheIntroAndTheRevivePopupsGiveUpBringsTheNextRun) {
    engine::LogCapture log;
    tests::TempDir save;
    App::Options options;
    options.ContentDir = std::string(TW_SOURCE_DIR) + "/content";
    options.SaveDir = save.Path.string();
    options.Seed = 3;
    App::Application app(options);
    auto& player = app.GetPlayer();
    auto standIn = App::PlayAgainStandIn::Attach(player);
    ASSERT_NE(standIn, nullptr);
    auto counter = std::make_shared<StartCounter>();
    auto bus = engine::di::ProjectContext::Find(player)->GetContainer()->Resolve<Hearthkit::EventBus::IEventBus>();
    bus->AddListener<Gameplay::Events::StartGameEvent>(counter);
    engine::testing::UiDriver ui(player);

    standIn->PlayerActed(); // the level is not built yet
    for (int i = 0; i < 300 && !standIn->RunStarted(); ++i) {
        player.RunFrame();
        standIn->PlayerActed();
    }
    ASSERT_TRUE(standIn->RunStarted());
    for (int i = 0; i < 1000 && counter->Starts == 0; ++i) {
        player.RunFrame();
        standIn->PlayerActed();
    }
    EXPECT_EQ(counter->Starts, 1) << "the intro's end starts the run, once, whatever the presses";

    for (int i = 0; i < 3000 && !ui.CanClick("KeepPlayingPopup/Close"); ++i) player.RunFrame();
    ASSERT_TRUE(ui.CanClick("KeepPlayingPopup/Close")) << "the revive popup should have opened after the death";
    standIn->PlayerActed();
    EXPECT_FALSE(standIn->RunStarted() && counter->Starts > 1) << "no start while the popup waits";
    ASSERT_TRUE(ui.Click("KeepPlayingPopup/Close"));

    for (int i = 0; i < 1500 && counter->Starts == 1; ++i) {
        player.RunFrame();
        standIn->PlayerActed();
    }
    EXPECT_EQ(counter->Starts, 2) << "the reloaded game scene takes the next press";
    EXPECT_EQ(log.Count(engine::LogType::Error), 0u);
    for (const auto& m : log.Conditions(engine::LogType::Exception)) ADD_FAILURE() << m;
}
