// The game's screen flow end to end, headless, from a fresh save whose first start's questions are
// answered: the menu, the play button pressed through the canvas, the intro, the HUD during the
// run, the revive popup after a death and its give-up, the level-won popup and its claim, and the
// menu again after every reload of the game scene, with what was paid and saved.
#include "tests/support/TextFiles.h"
#include "tests/support/ConsentAnswers.h"
#include "tests/support/UiDriver.h"
#include "app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/di/ProjectContext.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "framework/core/EventBus/IEventBus.h"
#include "framework/ui/Definitions/UiDefinitionProvider.h"
#include "framework/ui/UiService.h"
#include "framework/ui/View/UiView.h"
#include "game/runner/Gameplay/Events/CharacterDeathEvent.h"
#include "game/runner/Gameplay/Events/FinishGameEvent.h"
#include "game/runner/Gameplay/Events/StartGameEvent.h"
#include "game/runner/Gameplay/ICoinCollectedService.h"
#include "game/runner/Gameplay/Intro/Events/StartIntroEvent.h"
#include "game/runner/Level/Events/LevelServiceInitializedEvent.h"
#include "game/services/Player/IUserService.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace Tumblewick;
namespace fs = std::filesystem;

namespace {

using tests::Read;

const std::string kContent = std::string(TW_SOURCE_DIR) + "/content";

constexpr const char* MenuContainer = "GameUi/MenuContainer";
constexpr const char* GameplayContainer = "GameUi/GameplayContainer";
constexpr const char* MenuCoins = "GameUi/MenuContainer/CoinsCounter/Label";
constexpr const char* RunCoins = "GameUi/GameplayContainer/GameplayCoinsCounter/Label";

fs::path TempDir() {
    const fs::path dir = fs::temp_directory_path() / "tumblewick-game-flow-test";
    fs::create_directories(dir);
    return dir;
}

// What the flow sends, counted, with the real time of the latest death.
class FlowProbe : public Hearthkit::EventBus::IEventListener<Level::Events::LevelServiceInitializedEvent>,
                  public Hearthkit::EventBus::IEventListener<Gameplay::Intro::Events::StartIntroEvent>,
                  public Hearthkit::EventBus::IEventListener<Gameplay::Events::StartGameEvent>,
                  public Hearthkit::EventBus::IEventListener<Gameplay::Events::CharacterDeathEvent>,
                  public Hearthkit::EventBus::IEventListener<Gameplay::Events::FinishGameEvent> {
public:
    int Built = 0, Intros = 0, Starts = 0, Deaths = 0, Finishes = 0;
    float DiedAt = -1.f;

    engine::Task<> OnEvent(Level::Events::LevelServiceInitializedEvent) override { return Count(Built); }
    engine::Task<> OnEvent(Gameplay::Intro::Events::StartIntroEvent) override { return Count(Intros); }
    engine::Task<> OnEvent(Gameplay::Events::StartGameEvent) override { return Count(Starts); }
    engine::Task<> OnEvent(Gameplay::Events::CharacterDeathEvent) override {
        DiedAt = engine::Time::UnscaledTime();
        return Count(Deaths);
    }
    engine::Task<> OnEvent(Gameplay::Events::FinishGameEvent) override { return Count(Finishes); }

private:
    static engine::Task<> Count(int& counter) {
        ++counter;
        return engine::Task<>::Completed();
    }
};

// The booted application with the probe on its bus and a finger on its screen.
class GameFlow : public ::testing::Test {
protected:
    using State = Hearthkit::Ui::View::UiView::State;

    void Start(Tumblewick::App::Options options) {
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        options.ContentDir = kContent;
        options.SaveDir = (TempDir() / ("save-" + name)).string();
        fs::remove_all(options.SaveDir);
        tests::AnswerConsent(options.SaveDir);
        _app = std::make_unique<Tumblewick::App::Application>(options);
        auto container = engine::di::ProjectContext::Find(Player())->GetContainer();
        auto bus = container->Resolve<Hearthkit::EventBus::IEventBus>();
        bus->AddListener<Level::Events::LevelServiceInitializedEvent>(probe);
        bus->AddListener<Gameplay::Intro::Events::StartIntroEvent>(probe);
        bus->AddListener<Gameplay::Events::StartGameEvent>(probe);
        bus->AddListener<Gameplay::Events::CharacterDeathEvent>(probe);
        bus->AddListener<Gameplay::Events::FinishGameEvent>(probe);
        users = container->Resolve<Player::IUserService>();
        coins = container->Resolve<Gameplay::ICoinCollectedService>();
        ui = std::dynamic_pointer_cast<Hearthkit::Ui::UiService>(container->Resolve<Hearthkit::Ui::IUiService>());
        definitions = container->Resolve<Hearthkit::Ui::Definitions::UiDefinitionProvider>();
        finger = std::make_unique<engine::testing::UiDriver>(Player());
    }
    void TearDown() override {
        finger.reset();
        _app.reset();
    }

    engine::Player& Player() { return _app->GetPlayer(); }
    Tumblewick::App::Application& App() { return *_app; }
    fs::path SaveDir() const { return _app->SaveDir(); }

    // Frames until `until` holds, each followed by `each` (false after `bound` frames or a quit).
    bool RunUntil(const std::function<bool()>& until, int bound = 3000, const std::function<void()>& each = {}) {
        for (int i = 0; i < bound && !until(); ++i) {
            if (Player().QuitRequested()) return false;
            Player().RunFrame();
            if (each) each();
        }
        return until();
    }

    bool Active(const char* path) const {
        auto object = finger->Find(path);
        return object && object->ActiveInHierarchy();
    }
    // The menu as a fresh game scene shows it: the menu up, the HUD away.
    bool MenuShown() const { return Active(MenuContainer) && !Active(GameplayContainer); }
    // The state of the loaded view of that class (Unloaded when there is none).
    State StateOf(const std::string& viewClass) const {
        auto view = ui->FindView(definitions->Get(viewClass));
        return view ? view->CurrentState() : State::Unloaded;
    }

    std::shared_ptr<FlowProbe> probe = std::make_shared<FlowProbe>();
    std::shared_ptr<Player::IUserService> users;
    std::shared_ptr<Gameplay::ICoinCollectedService> coins;
    std::shared_ptr<Hearthkit::Ui::UiService> ui;
    std::shared_ptr<Hearthkit::Ui::Definitions::UiDefinitionProvider> definitions;
    std::unique_ptr<engine::testing::UiDriver> finger;

private:
    std::unique_ptr<Tumblewick::App::Application> _app;
};

} // namespace

// The first start: the menu waits for the play button; the run it starts shows its coins in the HUD;
// with no input the hero dies at the first barrier, the revive popup opens 1500 ms of real time
// later, and giving up pays the run's coins, reloads the game scene and shows the menu with them;
// the play button then starts the next run.
TEST_F(GameFlow, AGivenUpRunPaysItsCoinsAndTheMenuStartsTheNext) {
    engine::LogCapture log;
    Start({});
    float reviveOpenedAt = -1.f;
    const auto opened = ui->OnUiOpenedEvent().Add([&](const auto& definition, const auto&) {
        if (definition && definition->Name() == "KeepPlayingPopup" && reviveOpenedAt < 0.f) reviveOpenedAt = engine::Time::UnscaledTime();
    });

    ASSERT_TRUE(RunUntil([&] { return probe->Built == 1 && StateOf("GameUiView") == State::Opened; }));
    EXPECT_TRUE(MenuShown());
    EXPECT_EQ(finger->Label(MenuCoins), "0");
    Player().RunFrames(100);
    EXPECT_EQ(probe->Intros, 0) << "nothing starts before the play button is pressed";

    ASSERT_TRUE(finger->Tap(Tumblewick::App::PlayButtonObject));
    EXPECT_EQ(probe->Intros, 1);
    EXPECT_FALSE(Active(MenuContainer));
    EXPECT_FALSE(Active(GameplayContainer)) << "the intro plays without the HUD";
    ASSERT_TRUE(RunUntil([&] { return probe->Starts == 1; }));
    EXPECT_TRUE(Active(GameplayContainer));
    EXPECT_FALSE(Active(MenuContainer));

    // The HUD's counter shows the run's coins in every frame up to the death.
    std::vector<std::string> behind;
    ASSERT_TRUE(RunUntil([&] { return probe->Deaths == 1; }, 3000, [&] {
        const std::string shown = finger->Label(RunCoins), counted = std::to_string(coins->GetCoins());
        if (probe->Deaths == 0 && shown != counted) behind.push_back(shown + " for " + counted);
    }));
    EXPECT_TRUE(behind.empty()) << behind.size() << " frames behind, the first " << behind.front();
    const int won = coins->GetCoins();
    EXPECT_GT(won, 0) << "the run collected coins before the barrier";
    EXPECT_FALSE(Active(GameplayContainer)) << "the death hides the HUD";

    ASSERT_TRUE(RunUntil([&] { return StateOf("KeepPlayingPopupView") == State::Opened; }, 200));
    ASSERT_GE(reviveOpenedAt, 0.f);
    EXPECT_GE(reviveOpenedAt - probe->DiedAt, 1.5f - 1e-3f);
    EXPECT_LE(reviveOpenedAt - probe->DiedAt, 1.5f + engine::Time::FixedDeltaTime() + 1e-3f) << "within the frame the wait ends in";
    EXPECT_EQ(engine::Time::TimeScale(), 0.f) << "the popup pauses the game";
    EXPECT_EQ(finger->Label("KeepPlayingPopup/Coins"), std::to_string(won));
    EXPECT_EQ(users->GetAmountSoftCurrency(), 0) << "nothing is paid before the player gives up";
    const auto firstScene = Player().Scenes().GetSceneByName("GameScene");

    ASSERT_TRUE(finger->Tap("KeepPlayingPopup/Close"));
    ASSERT_TRUE(RunUntil([&] { return probe->Built == 2 && StateOf("TransitionPopupView") == State::Closed; }, 300));
    EXPECT_NE(Player().Scenes().GetSceneByName("GameScene"), firstScene) << "the game scene was loaded again";
    EXPECT_EQ(StateOf("KeepPlayingPopupView"), State::Closed);
    EXPECT_EQ(StateOf("GameUiView"), State::Opened);
    EXPECT_TRUE(MenuShown());
    EXPECT_EQ(engine::Time::TimeScale(), 1.f);
    EXPECT_EQ(users->GetAmountSoftCurrency(), won);
    const std::string saved = Read(SaveDir() / "player.json");
    EXPECT_NE(saved.find("\"coins\": " + std::to_string(won)), std::string::npos) << saved;
    EXPECT_EQ(finger->Label(MenuCoins), std::to_string(won));

    ASSERT_TRUE(finger->Tap(Tumblewick::App::PlayButtonObject)) << "the play button of the reloaded scene answers";
    ASSERT_TRUE(RunUntil([&] { return probe->Starts == 2; }));
    EXPECT_EQ(probe->Intros, 2);
    EXPECT_TRUE(Active(GameplayContainer));
    EXPECT_EQ(finger->Label(RunCoins), "0") << "the next run counts its own coins";
    EXPECT_EQ(finger->Label(MenuCoins), std::to_string(won));
    ui->OnUiOpenedEvent().Remove(opened);
    EXPECT_EQ(log.Count(engine::LogType::Error) + log.Count(engine::LogType::Exception), 0u)
        << (log.Conditions(engine::LogType::Error).empty() ? "" : log.Conditions(engine::LogType::Error).front());
}

// The level won: the built-in run to the outro, with a --ui file that claims the level-won popup
// once it has opened. The claim saves the next level and the run's coins and reloads the game
// scene to the menu; the run without a person ends there.
TEST_F(GameFlow, AClaimedLevelSavesTheNextLevelAndTheCoinsAndEndsAtTheMenu) {
    engine::LogCapture log;
    const fs::path claim = TempDir() / "claim.json";
    std::ofstream(claim, std::ios::binary) << R"({"UiActions": [
        {"AfterOpened": "LevelWonPopupView", "Frames": 5, "Press": {"View": "LevelWonPopupView", "Widget": "Claim"}}]})";
    Tumblewick::App::Options options;
    options.Script = kContent + "/Scripts/Level1ToTheOutro.json";
    options.Ui = claim.string();
    Start(options);

    ASSERT_TRUE(RunUntil([&] { return probe->Finishes == 2; }, 3000));
    EXPECT_EQ(probe->Intros, 1);
    EXPECT_EQ(probe->Deaths, 0);
    EXPECT_EQ(StateOf("LevelWonPopupView"), State::Opened);
    const int won = coins->GetCoins();
    EXPECT_GT(won, 0);
    EXPECT_EQ(finger->Label("LevelWonPopup/Coins"), std::to_string(won));
    EXPECT_FALSE(Active(GameplayContainer));
    EXPECT_FALSE(Player().QuitRequested()) << "the --ui file still answers the popup";

    ASSERT_TRUE(RunUntil([&] { return probe->Built == 2 && StateOf("TransitionPopupView") == State::Closed; }, 300));
    EXPECT_TRUE(log.Contains("Scripted UI: pressed LevelWonPopupView Claim"));
    EXPECT_EQ(StateOf("LevelWonPopupView"), State::Closed);
    EXPECT_TRUE(MenuShown());
    EXPECT_EQ(users->GetCurrentLevel(), 2);
    EXPECT_EQ(users->GetAmountSoftCurrency(), won);
    const std::string saved = Read(SaveDir() / "player.json");
    EXPECT_NE(saved.find("\"current_level\": 2"), std::string::npos) << saved;
    EXPECT_NE(saved.find("\"coins\": " + std::to_string(won)), std::string::npos) << saved;
    EXPECT_EQ(finger->Label(MenuCoins), std::to_string(won));

    // Back at the menu with nothing left to press: an end, and no failure.
    ASSERT_TRUE(RunUntil([&] { return Player().QuitRequested(); }, 10));
    EXPECT_EQ(App().ScriptOutcome(), "back at the menu with nothing left to press");
    EXPECT_FALSE(App().ScriptFailed());
    EXPECT_EQ(probe->Intros, 1) << "the run without a person played its level once";
    EXPECT_EQ(log.Count(engine::LogType::Error) + log.Count(engine::LogType::Exception) + log.Count(engine::LogType::Warning), 0u)
        << (log.Conditions(engine::LogType::Error).empty() ? "" : log.Conditions(engine::LogType::Error).front());
}
