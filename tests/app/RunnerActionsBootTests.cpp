#include "app/Application.h"
#include "engine/content/ContentDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/core/Scene.h"
#include "engine/di/ProjectContext.h"
#include "engine/log/Log.h"
#include "engine/render/CameraBrain.h"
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

struct BootedGame {
    engine::LogCapture log;
    Options options = [] {
        Options o;
        o.ContentDir = std::string(TW_SOURCE_DIR) + "/content";
        o.SaveDir = (std::filesystem::temp_directory_path() / "tumblewick-runner-actions-test").string();
        return o;
    }();
    Application app{options};
    engine::Player& player = app.GetPlayer();
    std::shared_ptr<engine::di::Container> container;

    BootedGame() {
        player.RunFrames(60);
        container = engine::di::ProjectContext::Find(player)->GetContainer();
    }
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
    cameras->AddCameraEffect(Type::CameraSpeedbooster);
    cameras->AddCameraEffect(Type::CameraRocket);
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
    engine::content::ContentDatabase content(std::filesystem::path(TW_SOURCE_DIR) / "content");
    auto actions = game.container->Resolve<Tumblewick::Gameplay::IGameActionService>();
    auto coins = game.container->Resolve<Tumblewick::Gameplay::ICoinCollectedService>();

    actions->StartCollectableActions(content.Load<Tumblewick::Level::Data::CollectableData>("CoinData"));
    EXPECT_EQ(coins->GetCoins(), 1);
    // Level 1 of each power-up in the title data.
    for (auto [key, seconds] : {std::pair{"RocketData", 6.f}, std::pair{"GlovesData", 8.f}}) {
        SCOPED_TRACE(key);
        auto pickUp = content.Load<Tumblewick::Level::Data::CollectableData>(key);
        actions->StartCollectableActions(pickUp);
        auto powerUp = std::dynamic_pointer_cast<Tumblewick::Level::Data::GameActionPowerUps>(pickUp->GameAction());
        ASSERT_NE(powerUp, nullptr);
        EXPECT_EQ(powerUp->MaxTime(), seconds);
    }
    EXPECT_TRUE(actions->EvaluateTag(Tumblewick::GameActions::Enum::GameActionTag::Rocket));
    EXPECT_TRUE(actions->EvaluateTag(Tumblewick::GameActions::Enum::GameActionTag::AllowBreakObstacles));
    EXPECT_EQ(game.log.Count(engine::LogType::Warning), 0u);
    EXPECT_EQ(game.log.Count(engine::LogType::Exception), 0u);
}
