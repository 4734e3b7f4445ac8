#include "app/Application.h"
#include "app/StandIns/PlayAgainStandIn.h"
#include "engine/core/Player.h"
#include "engine/di/ProjectContext.h"
#include "engine/log/Log.h"
#include "framework/core/EventBus/IEventBus.h"
#include "game/runner/Gameplay/Events/StartGameEvent.h"

#include <gtest/gtest.h>

#include <filesystem>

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

// A key press starts a run once the level is built; the hero (with no input) dies at the first
// blocking obstacle, the game scene comes back a while later, and the next press starts again.
TEST(AppPlayAgain, APressStartsARunAndTheGameSceneComesBackAfterTheHeroDies) {
    engine::LogCapture log;
    App::Options options;
    options.ContentDir = std::string(TW_SOURCE_DIR) + "/content";
    options.SaveDir = (std::filesystem::temp_directory_path() / "tumblewick-play-again-test").string();
    options.Seed = 3;
    App::Application app(options);
    auto& player = app.GetPlayer();
    auto standIn = App::PlayAgainStandIn::Attach(player);
    ASSERT_NE(standIn, nullptr);
    auto counter = std::make_shared<StartCounter>();
    auto bus = engine::di::ProjectContext::Find(player)->GetContainer()->Resolve<Hearthkit::EventBus::IEventBus>();
    bus->AddListener<Gameplay::Events::StartGameEvent>(counter);
    auto frame = [&] {
        player.RunFrame();
        standIn->AfterFrame();
    };

    standIn->PlayerActed(); // the level is not built yet
    for (int i = 0; i < 300 && counter->Starts == 0; ++i) {
        frame();
        standIn->PlayerActed();
    }
    ASSERT_EQ(counter->Starts, 1);
    standIn->PlayerActed();
    frame();
    EXPECT_EQ(counter->Starts, 1) << "no second start while a run is going";

    for (int i = 0; i < 3000 && standIn->RunGoing(); ++i) frame();
    ASSERT_FALSE(standIn->RunGoing()) << "the hero should have died";
    standIn->PlayerActed();
    EXPECT_EQ(counter->Starts, 1) << "no start while the finished run waits for the reload";

    for (int i = 0; i < App::PlayAgainStandIn::FramesBeforeReload + 300 && counter->Starts == 1; ++i) {
        frame();
        standIn->PlayerActed();
    }
    EXPECT_EQ(counter->Starts, 2) << "the reloaded game scene takes the next press";
    EXPECT_TRUE(standIn->RunGoing());
    EXPECT_EQ(log.Count(engine::LogType::Error), 0u);
    for (const auto& m : log.Conditions(engine::LogType::Exception)) ADD_FAILURE() << m;
}
