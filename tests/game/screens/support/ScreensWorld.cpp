/*
 * Builds a complete test world in the constructor and takes it apart in the destructor. The
 * bindings are made first, then the container starts, and only then are the UI and pause services
 * resolved and the real scene service placed behind the recording one. From there on, player
 * frames tick the container, loading scenes pass through injection, and opened and closed popups
 * are written to the shared journal.
 */
#include "tests/game/screens/support/ScreensWorld.h"

namespace screenstest {

ScreensWorld::ScreensWorld(WorldOptions options)
    : content(options.Root), player(Headless()), assets(content, player) {
    engine::SceneTemplate::Install(player.Scenes(), content);
    game = player.Scenes().CreateScene("Game");
    // The logger's settings are static and outlive this object, so the destructor has to clear
    // them.
    Hearthkit::Logger::HKLogger::SetSettings(std::make_shared<Hearthkit::Logger::LoggerSettings>(), bus);
    container->Bind<Hearthkit::EventBus::IEventBus>().FromInstance(bus);
    container->Bind<Hearthkit::Analytics::IAnalyticsService>().FromInstance(analytics);
    container->Bind<Hearthkit::Scene::ISceneService>().FromInstance(scenes);
    container->Bind<Tumblewick::Gameplay::IGameplayService>().FromInstance(gameplay);
    container->Bind<Tumblewick::Audio::IAudioService>().FromInstance(audio);
    Hearthkit::AssetCatalog::AssetCatalogInstaller().Install(*container);
    using Hearthkit::Ui::Definitions::UiDefinition;
    using Hearthkit::AssetCatalog::AssetAddress;
    provider->Dictionary().Add("PausePopupView", UiDefinition("PausePopup", AssetAddress("PausePopup")));
    // Only the asset address follows the options. The key and the definition's name stay the same,
    // so a test can swap Countdown3 for another template while callers still ask for
    // PauseResumeView.
    provider->Dictionary().Add("PauseResumeView", UiDefinition("PauseResumePopup", AssetAddress(options.CountdownTemplate)));
    provider->Dictionary().Add("IntroWhitePopupView", UiDefinition("IntroWhitePopup", AssetAddress("IntroWhitePopup")));
    provider->Dictionary().Add("KeepPlayingPopupView", UiDefinition("KeepPlayingPopup", AssetAddress("KeepPlayingPopup")));
    provider->Dictionary().Add("LevelWonPopupView", UiDefinition("LevelWonPopup", AssetAddress("LevelWonPopup")));
    provider->Dictionary().Add("TransitionPopupView", UiDefinition("TransitionPopup", AssetAddress("TransitionPopup")));
    provider->Dictionary().Add("GameUiView", UiDefinition("GameUi", AssetAddress("GameUi")));
    provider->InstallInto(*container);
    Hearthkit::Ui::UiInstaller().Install(*container);
    Tumblewick::Pause::PauseInstaller().InstallInto(*container);
    if (!options.CutsceneInstaller.empty()) content.Load<Tumblewick::Cutscene::CutsceneInstaller>(options.CutsceneInstaller)->InstallInto(*container);
    container->Bind<Tumblewick::Player::IUserService>().FromInstance(user);
    container->Bind<Tumblewick::Gameplay::ICoinCollectedService>().FromInstance(coins);
    if (options.Intro || options.RunServices) container->Bind<Tumblewick::Level::ILevelService>().FromInstance(level);
    if (options.Intro) {
        content.Load<Tumblewick::Gameplay::Intro::IntroInstaller>("IntroInstaller")->InstallInto(*container);
    }
    sceneDefinitions = std::make_shared<Tumblewick::Scenes::SceneDefinitions>(std::make_shared<Tumblewick::Scenes::SceneCatalogue>(
        Hearthkit::AssetCatalog::AssetAddress("GameScene"), Hearthkit::AssetCatalog::AssetAddress("LoadingScene")));
    container->Start();
    // The recorder was bound with an empty Inner, because the real service needs the catalog that
    // only the container can supply. A load or unload that is meant to succeed must wait for this
    // line; a switch never touches Inner.
    scenes->Inner = std::make_shared<Hearthkit::Scene::SceneService>(container->Resolve<Hearthkit::AssetCatalog::IAssetCatalogService>(), analytics);
    ui = container->Resolve<Hearthkit::Ui::IUiService>();
    pause = container->Resolve<Tumblewick::Pause::IPauseService>();
    // The hook holds a plain pointer to the container. The player is declared before the container
    // and is destroyed after it, so the hook has to be removed in the destructor.
    _hooks.push_back(player.AddHook(engine::PlayerPhase::Tick, [c = container.get()] { c->Tick(); }));
    // Every root object of a loading scene is injected here. The scene "Game" was created before
    // this handler was added, so it does not pass through it.
    _loading = player.Scenes().SceneLoading.Add([c = container.get()](const std::shared_ptr<engine::Scene>& scene, engine::LoadSceneMode) {
        for (const auto& root : scene->GetRootGameObjects()) c->InjectGameObject(*root);
    });
    // The handler shares ownership of the journal and does not capture the world. Popup entries
    // land in the same vector as the scene service's entries, which keeps their relative order.
    ui->OnUiOpenedEvent().Add([j = journal](Hearthkit::Ui::UiDefinitionPtr view, Hearthkit::Ui::UiLayerDefinitionPtr layer) {
        j->push_back("opened " + view->Name() + " on " + layer->Name());
    });
    ui->OnUiClosedEvent().Add([j = journal](Hearthkit::Ui::UiDefinitionPtr view, Hearthkit::Ui::UiLayerDefinitionPtr layer) {
        j->push_back("closed " + view->Name() + " on " + layer->Name());
    });
}

// The callbacks that point at the container go first, while it is still alive, and then it is
// disposed. The logger, the tweens and the time scale belong to the process: a test that ended
// with a changed time scale would otherwise hand it to the next one.
ScreensWorld::~ScreensWorld() {
    player.Scenes().SceneLoading.Remove(_loading);
    for (auto hook : _hooks) player.RemoveHook(hook);
    container->Dispose();
    Hearthkit::Logger::HKLogger::SetSettings(nullptr, nullptr);
    engine::Tweens::KillAll();
    engine::Time::SetTimeScale(1.f);
}

} // namespace screenstest
