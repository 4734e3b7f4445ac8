#pragma once
// A headless player on a content pack with the UI, scene, pause and (optionally) cutscene services
// installed as the application installs them, a gameplay stand-in, and a journal of what the
// probes and listeners saw. Scenes that load additively get their components injected before they
// wake, as the project context does.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Addressables.h"
#include "engine/content/AssetLoading.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneTemplate.h"
#include "engine/di/Container.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "framework/core/EventBus/EventBus.h"
#include "framework/core/EventBus/IEventListener.h"
#include "framework/core/Logger/HKLogger.h"
#include "framework/core/Logger/LoggerSettings.h"
#include "framework/services/AssetCatalog/AssetCatalogInstaller.h"
#include "framework/services/AssetCatalog/IAssetCatalogService.h"
#include "framework/services/Scene/SceneService.h"
#include "framework/ui/Definitions/UiDefinitionProvider.h"
#include "framework/ui/IUiService.h"
#include "framework/ui/UiInstaller.h"
#include "game/data/Scenes/SceneCatalogue.h"
#include "game/data/Scenes/SceneDefinitions.h"
#include "game/runner/Gameplay/CoinCollectedService.h"
#include "game/runner/Gameplay/IGameplayService.h"
#include "game/runner/Gameplay/Intro/IntroInstaller.h"
#include "game/screens/Cutscene/CutsceneInstaller.h"
#include "game/screens/Pause/PauseInstaller.h"
#include "game/services/Pause/IPauseService.h"
#include "tests/framework/services/BootFakes.h"
#include "tests/game/runner/support/FakeLevelService.h"
#include "tests/game/runner/support/RunnerFakes.h"

namespace screenstest {

using Journal = std::shared_ptr<std::vector<std::string>>;

// The real scene service for loads and unloads; a switch (the game scene's reload) is only written
// down, with the time scale at the call.
class RecordingSceneService final : public Hearthkit::Scene::ISceneService {
public:
    explicit RecordingSceneService(Journal journal) : _journal(std::move(journal)) {}
    std::shared_ptr<Hearthkit::Scene::ISceneService> Inner;

    engine::Task<> LoadSceneAsync(std::shared_ptr<Hearthkit::Scene::ISceneDefinition> scene, engine::LoadSceneMode mode) override {
        _journal->push_back("load " + scene->Name());
        if (scene->Name() == FailLoadOf)
            return engine::Task<>::FromException(std::make_exception_ptr(std::runtime_error("cannot load " + FailLoadOf)));
        return Inner->LoadSceneAsync(std::move(scene), mode);
    }
    engine::Task<> SwitchSceneAsync(std::shared_ptr<Hearthkit::Scene::ISceneDefinition> from, std::shared_ptr<Hearthkit::Scene::ISceneDefinition> to,
                                    engine::LoadSceneMode mode) override {
        _journal->push_back("switch " + from->Name() + " to " + to->Name() + (mode == engine::LoadSceneMode::Additive ? " additive" : " single") +
                            " at time scale " + std::to_string(static_cast<int>(engine::Time::TimeScale())));
        return engine::Task<>::Completed();
    }
    engine::Task<> UnloadSceneAsync(std::shared_ptr<Hearthkit::Scene::ISceneDefinition> scene) override {
        _journal->push_back("unload " + scene->Name());
        if (scene->Name() == FailUnloadOf)
            return engine::Task<>::FromException(std::make_exception_ptr(std::runtime_error("cannot unload " + FailUnloadOf)));
        return Inner->UnloadSceneAsync(std::move(scene));
    }
    std::string FailUnloadOf; // the scene name whose unloads fail
    std::string FailLoadOf;   // the scene name whose loads fail

private:
    Journal _journal;
};

inline std::filesystem::path FixtureContent() { return std::filesystem::path(TW_SOURCE_DIR) / "tests/fixtures/content-screens"; }

struct WorldOptions {
    std::string CountdownTemplate = "Countdown3"; // the template of PauseResumeView
    std::string CutsceneInstaller;                // the installer asset to install; none when empty
    bool Intro = false;                           // installs the asset "IntroInstaller" over fakes of its runner services
    bool RunServices = false;                     // binds the fakes of the level, user and run-coins services (Intro does too)
    std::filesystem::path Root = FixtureContent();

    static WorldOptions Countdown(std::string countdownTemplate) {
        WorldOptions options;
        options.CountdownTemplate = std::move(countdownTemplate);
        return options;
    }
    static WorldOptions Cutscenes(std::string installer = "TestCutsceneInstaller") {
        WorldOptions options;
        options.CutsceneInstaller = std::move(installer);
        return options;
    }
};

class ScreensWorld {
public:
    explicit ScreensWorld(WorldOptions options = {});
    ~ScreensWorld();
    static engine::PlayerSettings Headless() {
        engine::PlayerSettings settings;
        settings.Headless = true;
        return settings;
    }
    // Frames of real time: a headless frame is one fixed step, 20 ms.
    void Milliseconds(int ms) { player.RunFrames(ms / 20); }
    // Journal entries that start with `prefix`, in order.
    std::vector<std::string> Entries(const std::string& prefix = "") const {
        std::vector<std::string> found;
        for (const auto& entry : *journal)
            if (entry.rfind(prefix, 0) == 0) found.push_back(entry);
        return found;
    }
    // Writes "<prefix> <field>" for every dispatch of E to the journal.
    template <class E>
    class Listener final : public Hearthkit::EventBus::IEventListener<E> {
    public:
        using Event = Hearthkit::EventBus::EventArgument<E>;
        Listener(Journal journal, std::function<std::string(const Event&)> text) : _journal(std::move(journal)), _text(std::move(text)) {}
        engine::Task<> OnEvent(Event e) override {
            _journal->push_back(_text(e));
            return engine::Task<>::Completed();
        }

    private:
        Journal _journal;
        std::function<std::string(const Event&)> _text;
    };
    template <class E>
    std::shared_ptr<Listener<E>> Listen(std::function<std::string(const typename Listener<E>::Event&)> text) {
        auto listener = std::make_shared<Listener<E>>(journal, std::move(text));
        bus->AddListener<E>(listener);
        _listeners.push_back(listener);
        return listener;
    }

    engine::LogCapture log;
    engine::content::ContentDatabase content;
    engine::Player player;
    engine::Addressables assets;
    std::shared_ptr<engine::Scene> game;
    Journal journal = std::make_shared<std::vector<std::string>>();
    std::shared_ptr<Hearthkit::EventBus::EventBus> bus = std::make_shared<Hearthkit::EventBus::EventBus>();
    std::shared_ptr<tests::RecordingAnalytics> analytics = std::make_shared<tests::RecordingAnalytics>();
    std::shared_ptr<RecordingSceneService> scenes = std::make_shared<RecordingSceneService>(journal);
    std::shared_ptr<runnertest::FakeGameplayService> gameplay = std::make_shared<runnertest::FakeGameplayService>();
    std::shared_ptr<runnertest::RecordingAudioService> audio = std::make_shared<runnertest::RecordingAudioService>();
    // The level is bound for the intro service or RunServices; the user and the run's coins always.
    std::shared_ptr<runnertest::FakeLevelService> level = std::make_shared<runnertest::FakeLevelService>();
    std::shared_ptr<runnertest::FakeUserService> user = std::make_shared<runnertest::FakeUserService>();
    std::shared_ptr<Tumblewick::Gameplay::CoinCollectedService> coins = std::make_shared<Tumblewick::Gameplay::CoinCollectedService>(bus);
    std::shared_ptr<engine::di::Container> container = engine::di::Container::Create();
    std::shared_ptr<Hearthkit::Ui::Definitions::UiDefinitionProvider> provider = std::make_shared<Hearthkit::Ui::Definitions::UiDefinitionProvider>();
    std::shared_ptr<Tumblewick::Scenes::SceneDefinitions> sceneDefinitions;
    std::shared_ptr<Hearthkit::Ui::IUiService> ui;
    std::shared_ptr<Tumblewick::Pause::IPauseService> pause;

private:
    std::vector<engine::Player::HookToken> _hooks;
    std::uint64_t _loading = 0;
    std::vector<std::shared_ptr<void>> _listeners;
};

} // namespace screenstest
