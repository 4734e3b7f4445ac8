#pragma once
// A headless player on a content pack (tests and benchmarks) with the asset catalog and pools installed as the application
// installs them, the world's level installer, and recording stand-ins of the services the level
// objects call.
#include <filesystem>
#include <stdexcept>
#include <memory>
#include <string>

#include "engine/assets/Addressables.h"
#include "engine/content/JsonReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/core/SceneTemplate.h"
#include "engine/di/Container.h"
#include "engine/log/Log.h"
#include "framework/core/EventBus/EventBus.h"
#include "framework/core/Logger/HKLogger.h"
#include "framework/core/Logger/LoggerSettings.h"
#include "framework/services/AssetCatalog/AssetCatalogInstaller.h"
#include "framework/services/Pool/IPoolService.h"
#include "framework/services/Pool/PoolInstaller.h"
#include "game/runner/CharacterMovement/CharacterSettings.h"
#include "game/runner/Level/Data/WorldData.h"
#include "game/runner/Level/LevelDataProvider.h"
#include "game/runner/Level/LevelService.h"
#include "tests/framework/services/BootFakes.h"
#include "tests/game/runner/support/RunnerFakes.h"

namespace runnertest {

class RunnerWorld {
public:
    // The world asset `worldKey` of the content under root.
    RunnerWorld(const std::filesystem::path& root, const std::string& worldKey = "World")
        : content(root), player(Headless()), assets(content, player) {
        engine::SceneTemplate::Install(player.Scenes(), content);
        scene = player.Scenes().CreateScene("Game");
        // These settings are static state that outlives this object. The destructor sets them back
        // to null, so the logger does not keep this world's bus for the next test.
        Hearthkit::Logger::HKLogger::SetSettings(std::make_shared<Hearthkit::Logger::LoggerSettings>(), bus);
        container->Bind<Hearthkit::EventBus::IEventBus>().FromInstance(bus);
        container->Bind<Hearthkit::Analytics::IAnalyticsService>().FromInstance(analytics);
        Hearthkit::AssetCatalog::AssetCatalogInstaller().Install(*container);
        Hearthkit::Pool::PoolInstaller().Install(*container);
        world = content.Load<Tumblewick::Level::Data::WorldData>(worldKey);
        container->Bind<Tumblewick::Level::Data::WorldData>().FromInstance(world);
        container->Bind<Tumblewick::Player::IUserService>().FromInstance(user);
        container->Bind<Tumblewick::Gameplay::IGameActionService>().FromInstance(actions);
        container->Bind<Tumblewick::Gameplay::IGameplayService>().FromInstance(gameplay);
        container->Bind<Tumblewick::Audio::IAudioService>().FromInstance(audio);
        container->Bind<Tumblewick::Cutscene::ICutsceneService>().FromInstance(cutscenes);
        container->Bind<Tumblewick::CharacterMovement::CharacterSettings>().FromInstance(characterSettings);
        container->Bind<Tumblewick::Level::ILevelDataProvider>().To<Tumblewick::Level::LevelDataProvider>().AsSingle();
        container->BindInterfacesTo<Tumblewick::Level::LevelService>().AsSingle();
        container->Start();
        // The service is bound by its interfaces, so it is resolved through one and cast back;
        // Build needs the concrete class for SeedRandom. The cast gives null if the interface is
        // ever bound to another class.
        levels = std::dynamic_pointer_cast<Tumblewick::Level::LevelService>(container->Resolve<Tumblewick::Level::ILevelService>());
        pools = container->Resolve<Hearthkit::Pool::IPoolService>();
    }
    ~RunnerWorld() {
        // Disposal comes before the members are destroyed, so services that let go of scene
        // objects here still find them.
        container->Dispose();
        Hearthkit::Logger::HKLogger::SetSettings(nullptr, nullptr);
    }

    // Builds the current level under a new container object; throws when the build does not end.
    std::shared_ptr<engine::GameObject> Build(int seed = 1) {
        auto levelContainer = scene->CreateGameObject("Level");
        // Seeding must come before the construction that draws from it, so that one seed gives the
        // same level again.
        levels->SeedRandom(seed);
        auto build = levels->ConstructAsync(levelContainer);
        // No frame is run here: the build has to finish inside the ConstructAsync call. A task
        // still pending is an error just like a faulted one, and Failure tells the two apart in
        // the message.
        if (!build.IsCompletedSuccessfully()) throw std::runtime_error("the level build did not end: " + Failure(build));
        return levelContainer;
    }
    // Gives the exception's text for a faulted task, "<not completed>" for a pending one and an
    // empty string for one that completed without a fault.
    static std::string Failure(const engine::Task<>& task) {
        if (!task.IsFaulted()) return task.IsCompleted() ? "" : "<not completed>";
        try {
            std::rethrow_exception(task.Exception());
        } catch (const std::exception& e) {
            return e.what();
        }
        return {};
    }
    // Static because the initializer list calls it to build the player, before most members exist.
    static engine::PlayerSettings Headless() {
        engine::PlayerSettings settings;
        settings.Headless = true;
        return settings;
    }

    // Declared first, so it is constructed before the content and player and destroyed after them;
    // what they log in between can be captured. The player and assets below also depend on this
    // declaration order.
    engine::LogCapture log;
    engine::content::ContentDatabase content;
    engine::Player player;
    engine::Addressables assets;
    std::shared_ptr<engine::Scene> scene;
    std::shared_ptr<Hearthkit::EventBus::EventBus> bus = std::make_shared<Hearthkit::EventBus::EventBus>();
    std::shared_ptr<tests::RecordingAnalytics> analytics = std::make_shared<tests::RecordingAnalytics>();
    std::shared_ptr<engine::di::Container> container = engine::di::Container::Create();
    std::shared_ptr<Tumblewick::Level::Data::WorldData> world;
    std::shared_ptr<FakeUserService> user = std::make_shared<FakeUserService>();
    std::shared_ptr<RecordingGameActionService> actions = std::make_shared<RecordingGameActionService>();
    std::shared_ptr<FakeGameplayService> gameplay = std::make_shared<FakeGameplayService>();
    std::shared_ptr<RecordingAudioService> audio = std::make_shared<RecordingAudioService>();
    std::shared_ptr<RecordingCutsceneService> cutscenes = std::make_shared<RecordingCutsceneService>();
    std::shared_ptr<Tumblewick::CharacterMovement::CharacterSettings> characterSettings =
        std::make_shared<Tumblewick::CharacterMovement::CharacterSettings>();
    std::shared_ptr<Tumblewick::Level::LevelService> levels;
    std::shared_ptr<Hearthkit::Pool::IPoolService> pools;
};

} // namespace runnertest
