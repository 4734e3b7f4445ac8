/*
 * Boots the whole application on the built-in content and lets the hero run with no input until
 * something ends the run. A probe on the project's event bus keeps what the run reports, and the
 * test drives frames by hand and reads the probe between them. The probe has to be registered
 * before the start event goes out, and the game scene's context has to exist before the hero can
 * be resolved from it.
 */
#include "tests/support/ConsentAnswers.h"
#include "app/Application.h"
#include "engine/core/Player.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/di/ProjectContext.h"
#include "engine/di/SceneContext.h"
#include "engine/di/SceneContextRegistry.h"
#include "engine/log/Log.h"
#include "framework/core/EventBus/IEventBus.h"
#include "game/runner/CharacterMovement/CharacterController.h"
#include "game/runner/Gameplay/Events/CharacterDeathEvent.h"
#include "game/runner/Gameplay/Events/CharacterReachedNewRow.h"
#include "game/runner/Gameplay/Events/StartGameEvent.h"
#include "game/runner/Gameplay/Intro/Events/StartOutroEvent.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

using namespace Tumblewick;

namespace {

// One object listens for three event types, so a single shared pointer is registered with the bus
// once per type. Its handlers finish their work at once and return completed tasks.
struct RunProbe : Hearthkit::EventBus::IEventListener<Gameplay::Events::CharacterDeathEvent>,
                  Hearthkit::EventBus::IEventListener<Gameplay::Intro::Events::StartOutroEvent>,
                  Hearthkit::EventBus::IEventListener<Gameplay::Events::CharacterReachedNewRow> {
    // Empty until the hero dies, which lets the frame loop use it as its stop condition.
    std::optional<Gameplay::Events::CharacterDeathEvent> Death;
    int Outros = 0;
    // Not part of the stop condition. It shows how far the hero got when the death assertion
    // fails.
    int LastRow = 0;
    engine::Task<> OnEvent(Gameplay::Events::CharacterDeathEvent e) override {
        Death = e;
        return engine::Task<>::Completed();
    }
    engine::Task<> OnEvent(Gameplay::Intro::Events::StartOutroEvent) override {
        ++Outros;
        return engine::Task<>::Completed();
    }
    engine::Task<> OnEvent(Gameplay::Events::CharacterReachedNewRow e) override {
        LastRow = e.Z;
        return engine::Task<>::Completed();
    }
};

} // namespace

// With no input the hero runs the first built-in level from its start and dies at the first
// obstacle in the middle lane, pushed back out of it onto his lane.
TEST(AppHero, TheHeroRunsTheFirstLevelUntilItsFirstBlockingObstacle) {
    engine::LogCapture log;
    App::Options options;
    options.ContentDir = std::string(TW_SOURCE_DIR) + "/content";
    options.SaveDir = (std::filesystem::temp_directory_path() / "tumblewick-hero-run-test").string();
    tests::AnswerConsent(options.SaveDir);
    App::Application app(options);
    auto& player = app.GetPlayer();
    auto project = engine::di::ProjectContext::Find(player);
    auto container = project->GetContainer();
    auto bus = container->Resolve<Hearthkit::EventBus::IEventBus>();
    auto probe = std::make_shared<RunProbe>();
    bus->AddListener<Gameplay::Events::CharacterDeathEvent>(probe);
    bus->AddListener<Gameplay::Intro::Events::StartOutroEvent>(probe);
    bus->AddListener<Gameplay::Events::CharacterReachedNewRow>(probe);

    // The game scene's context is looked up after these frames because it is the boot that brings
    // the scene up. A null result stops the test here, before the hero is resolved through it.
    player.RunFrames(10);
    auto scene = project->SceneContexts()->Find("Game");
    ASSERT_NE(scene, nullptr);
    auto hero = scene->GetContainer()->Resolve<CharacterMovement::CharacterController>();
    engine::Forget(bus->Dispatch(Gameplay::Events::StartGameEvent{}));
    // The loop ends at a death, at an outro or after 3000 frames. An outro means the hero finished
    // the level alive, so Death is still empty and the assertion below fails with the last row
    // reached.
    for (int i = 0; i < 3000 && !probe->Death && probe->Outros == 0; ++i) player.RunFrame();

    ASSERT_TRUE(probe->Death.has_value()) << "reached row " << probe->LastRow;
    EXPECT_FALSE(hero->IsAlive());
    EXPECT_GT(probe->LastRow, 0);
    // Lanes count from 0, so 1 is the middle one, where the hero must still stand after being
    // pushed back.
    EXPECT_EQ(hero->Position.Lane, 1);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0u);
    EXPECT_EQ(log.Count(engine::LogType::Exception), 0u);
}
