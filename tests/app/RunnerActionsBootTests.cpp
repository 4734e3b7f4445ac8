/*
 * Boots the real game content without a person and drives its game scene through services and bus
 * events, then looks at cameras, pick-ups and the hero. Each test builds its own BootedGame, which
 * runs the frames needed to reach the scene before the test body starts. Services come from the
 * project container and the hero from the scene's own container. Changes that the scene picks up
 * over time are checked after further frames, immediate ones right after the call or the dispatch.
 */
#include "tests/support/ConsentAnswers.h"
#include "app/Application.h"
#include "engine/content/AssetLoading.h"
#include "engine/content/ContentDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/core/Scene.h"
#include "engine/di/ProjectContext.h"
#include "engine/log/Log.h"
#include "engine/core/Transform.h"
#include "engine/di/SceneContext.h"
#include "engine/di/SceneContextRegistry.h"
#include "engine/render/CameraBrain.h"
#include "framework/core/EventBus/IEventBus.h"
#include "game/runner/CharacterMovement/CharacterController.h"
#include "game/runner/Gameplay/Events/RepositionCharacterAfterReviveGameEvent.h"
#include "game/runner/Gameplay/Events/StartGameEvent.h"
#include "game/runner/Input/Events/InputJumpEvent.h"
#include "game/runner/Input/Events/InputMovedEvent.h"
#include "game/runner/Gameplay/Camera/ICameraService.h"
#include "game/runner/Gameplay/ICoinCollectedService.h"
#include "game/runner/Gameplay/IGameActionService.h"
#include "game/runner/Level/Data/CollectableData.h"
#include "game/runner/Level/Data/GameActionPowerUps.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace Tumblewick::App;
using Type = Tumblewick::Gameplay::Camera::VirtualCameraType;

namespace {

// The order of the members matters, as they are initialised from top to bottom: the log listens
// before the application starts, options is filled before app takes it, and player refers into
// app. Destruction runs the other way, so the container reference goes before the application.
struct BootedGame {
    engine::LogCapture log;
    Options options = [] {
        Options o;
        o.ContentDir = std::string(TW_SOURCE_DIR) + "/content";
        o.SaveDir = (std::filesystem::temp_directory_path() / "tumblewick-runner-actions-test").string();
        // Runs while options is being initialised, so the answers are in the save folder before
        // app is built on it.
        tests::AnswerConsent(o.SaveDir);
        return o;
    }();
    Application app{options};
    engine::Player& player = app.GetPlayer();
    std::shared_ptr<engine::di::Container> container;

    BootedGame() {
        // Sixty frames carry the boot into GameScene, which has to be loaded before Root can look
        // through it.
        player.RunFrames(60);
        container = engine::di::ProjectContext::Find(player)->GetContainer();
    }
    // Looks at root objects only, not at their children, and gives null when no name matches; with
    // duplicates the first one wins.
    std::shared_ptr<engine::GameObject> Root(const std::string& name) const {
        for (const auto& object : player.Scenes().GetSceneByName("GameScene")->GetRootGameObjects())
            if (object->Name() == name) return object;
        return nullptr;
    }
};

} // namespace

TEST(AppRunner, TheGameSceneFilmsTheRunThroughItsEffectCameras) {
    BootedGame game;
    auto main = game.Root("MainCamera");
    ASSERT_NE(main, nullptr);
    auto brain = main->GetComponent<engine::CameraBrain>();
    ASSERT_NE(brain->ActiveVirtualCamera(), nullptr);
    EXPECT_EQ(brain->ActiveVirtualCamera()->GetGameObject()->Name(), "RunCamera");

    auto cameras = game.container->Resolve<Tumblewick::Gameplay::Camera::ICameraService>();
    // With both effects on, the rocket camera has to win over the speed booster's.
    cameras->AddCameraEffect(Type::CameraSpeedbooster);
    cameras->AddCameraEffect(Type::CameraRocket);
    // The brain's choice is read after frames have run, not straight after the service call.
    game.player.RunFrames(2);
    EXPECT_EQ(brain->ActiveVirtualCamera()->GetGameObject()->Name(), "RocketCamera");
    cameras->RemoveAllCameraEffect();
    game.player.RunFrames(2);
    EXPECT_EQ(brain->ActiveVirtualCamera()->GetGameObject()->Name(), "RunCamera");
    EXPECT_EQ(game.log.Count(engine::LogType::Warning), 0u);
    EXPECT_EQ(game.log.Count(engine::LogType::Error), 0u);
}

TEST(AppRunner, TheBuiltInPickUpsRunTheirActionsWithTheTitleDataDurations) {
    BootedGame game;
    // A content database of the test's own, opened on the same folder the application booted from.
    engine::content::ContentDatabase content(std::filesystem::path(TW_SOURCE_DIR) / "content");
    auto actions = game.container->Resolve<Tumblewick::Gameplay::IGameActionService>();
    auto coins = game.container->Resolve<Tumblewick::Gameplay::ICoinCollectedService>();

    actions->StartCollectableActions(content.Load<Tumblewick::Level::Data::CollectableData>("CoinData"));
    EXPECT_EQ(coins->GetCoins(), 1);
    // Level 1 of each power-up in the title data.
    for (auto [key, seconds] : {std::pair{"RocketData", 6.f}, std::pair{"GlovesData", 8.f}}) {
        SCOPED_TRACE(key);
        auto pickUp = content.Load<Tumblewick::Level::Data::CollectableData>(key);
        // The action is started before its duration is read, and both go through the same pickUp
        // object.
        actions->StartCollectableActions(pickUp);
        // The cast gives null if the action is of another kind, and the assert then stops the test
        // before MaxTime is called on it.
        auto powerUp = std::dynamic_pointer_cast<Tumblewick::Level::Data::GameActionPowerUps>(pickUp->GameAction());
        ASSERT_NE(powerUp, nullptr);
        EXPECT_EQ(powerUp->MaxTime(), seconds);
    }
    // No frame runs between the starts above and these checks, so the game has had no frame in
    // which to run the actions down.
    EXPECT_TRUE(actions->EvaluateTag(Tumblewick::GameActions::Enum::GameActionTag::Rocket));
    EXPECT_TRUE(actions->EvaluateTag(Tumblewick::GameActions::Enum::GameActionTag::AllowBreakObstacles));
    EXPECT_EQ(game.log.Count(engine::LogType::Warning), 0u);
    EXPECT_EQ(game.log.Count(engine::LogType::Exception), 0u);
}

TEST(AppRunner, TheRunCameraFollowsTheHeroThroughTheFollowPoint) {
    BootedGame game;
    auto bus = game.container->Resolve<Hearthkit::EventBus::IEventBus>();
    // The hero is resolved from the container of the scene context named Game, not from the
    // project container that holds the bus.
    auto hero = engine::di::ProjectContext::Find(game.player)
                    ->SceneContexts()
                    ->Find("Game")
                    ->GetContainer()
                    ->Resolve<Tumblewick::CharacterMovement::CharacterController>();
    auto target = game.Root("CameraTarget")->GetTransform();
    auto camera = game.Root("MainCamera")->GetTransform();
    engine::Forget(bus->Dispatch(Tumblewick::Gameplay::Events::StartGameEvent{}));
    game.player.RunFrames(10);
    const float z = hero->GetTransform()->Position().Z;
    // Without this the position checks below would also pass for a hero who never left the start.
    ASSERT_GT(z, 0.f);
    EXPECT_EQ(target->Position(), engine::Vector3(1.f, 0.f, z));
    // The camera keeps a fixed offset, 2.5 above and 6 behind: with the hero at z = 3 the target
    // is (1, 0, 3) and the camera (1, 2.5, -3).
    EXPECT_EQ(camera->Position(), target->Position() + engine::Vector3(0.f, 2.5f, -6.f));

    // Through a jump the height stays at the take-off level.
    engine::Forget(bus->Dispatch(std::make_shared<Tumblewick::Input::Events::InputJumpEvent>(false)));
    game.player.RunFrames(10);
    // Shows that the hero really is in the air, so that a target height of 0 means the jump was
    // ignored.
    EXPECT_GT(hero->GetHeight(), 0.5f);
    EXPECT_EQ(target->Position().Y, 0.f);
    // A revive placement takes the hero's level at once (here the level his jump has reached).
    ASSERT_EQ(hero->Position.YLevel, 1);
    engine::Forget(bus->Dispatch(Tumblewick::Gameplay::Events::RepositionCharacterAfterReviveGameEvent{}));
    // Checked with no frame in between: the dispatch itself has to move the target.
    EXPECT_EQ(target->Position().Y, 1.f);
    game.player.RunFrames(1);
    EXPECT_EQ(target->Position().Y, 1.f); // held there through the rest of the jump

    // A lane to the right: 0.8 to the side.
    engine::Forget(bus->Dispatch(std::make_shared<Tumblewick::Input::Events::InputMovedEvent>(true)));
    // Forty frames leave time for the lane change to finish; X then goes from 1 to 1 + 0.8 = 1.8,
    // compared with a tolerance because it is a float sum.
    game.player.RunFrames(40);
    ASSERT_EQ(hero->Position.Lane, 2);
    EXPECT_NEAR(target->Position().X, 1.8f, 1e-5f);
    EXPECT_EQ(game.log.Count(engine::LogType::Error), 0u);
    EXPECT_EQ(game.log.Count(engine::LogType::Exception), 0u);
}
