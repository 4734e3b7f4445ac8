/*
 * Opens the shipped game view in a fake world and checks what its containers, counters and buttons
 * do as run events arrive. Tests send events through Send, which insists that the handlers finish
 * within the dispatch, and then read the result from the view's objects, the journal or a drawn
 * frame. Opening and closing the view takes one frame each, and several tests repeat it to show
 * that handlers are attached and detached in pairs. The world's destructor adds a last check to
 * each test by failing it on logged errors or exceptions.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/content/JsonReader.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Button.h"
#include "engine/ui/FrameComposer.h"
#include "engine/ui/Graphics.h"
#include "framework/services/UserData/Events/CounterUpdatedEvent.h"
#include "framework/ui/Definitions/UiDefinition.h"
#include "framework/ui/Game/UiLayerConstants.h"
#include "game/runner/Gameplay/Events/CharacterDeathEvent.h"
#include "game/runner/Gameplay/Events/CharacterReachedNewRow.h"
#include "game/runner/Gameplay/Events/FinishGameEvent.h"
#include "game/runner/Gameplay/Events/ResumeGameEvent.h"
#include "game/runner/Gameplay/Events/StartGameEvent.h"
#include "game/runner/Gameplay/Intro/Events/StartIntroEvent.h"
#include "game/screens/GameUi/GameUiPresenter.h"
#include "game/screens/GameUi/GameUiView.h"
#include "game/screens/GameUi/IGameUiView.h"
#include "game/screens/GameUi/PlayButtonComponent.h"
#include "game/services/Cutscene/Events/CutsceneEndedEvent.h"
#include "game/services/Cutscene/Events/CutsceneStartedEvent.h"
#include "tests/game/screens/support/ScreensWorld.h"
#include "tests/support/UiDriver.h"

using namespace screenstest;
using Tumblewick::Cutscene::CutsceneNames;
using Tumblewick::Ui::GameUiView;
namespace Events = Tumblewick::Gameplay::Events;
namespace CutsceneEvents = Tumblewick::Cutscene::Events;
using Tumblewick::Gameplay::Intro::Events::StartIntroEvent;

namespace {

// The shipped game view over the fakes of the runner services, opened on the Panels layer.
struct GameUiWorld : ScreensWorld {
    static WorldOptions Options() {
        WorldOptions options;
        options.Root = std::filesystem::path(TW_SOURCE_DIR) / "content";
        options.CountdownTemplate = "PauseResumePopup";
        options.RunServices = true;
        return options;
    }
    // The journal line for StartIntroEvent lets the play button tests count how many presses got
    // through.
    GameUiWorld() : ScreensWorld(Options()) {
        Listen<StartIntroEvent>([](const auto&) { return std::string("StartIntroEvent"); });
    }
    // Nothing the screen did may have failed on the way.
    ~GameUiWorld() {
        // ADD_FAILURE is used because gtest's fatal assertions return from the function and cannot
        // be used in a destructor. The log belongs to the base class, so it is still alive here.
        for (auto type : {engine::LogType::Error, engine::LogType::Exception})
            for (const auto& line : log.Conditions(type)) ADD_FAILURE() << line;
    }

    // The open must complete within a single frame; the tests read the view right after this call.
    void Open() {
        auto open = ui->OpenUiAsync<GameUiView>(UiLayerConstants::Panels());
        player.RunFrames(1);
        ASSERT_TRUE(open.IsCompleted() && !open.IsFaulted());
    }
    void Close() {
        ui->CloseUi<GameUiView>(UiLayerConstants::Panels());
        player.RunFrames(1);
    }
    // No frame is run here: a handler that needed one to finish would fail the assertion. This is
    // why callers can check labels and containers on the next line.
    template <class E>
    void Send(E e) {
        auto dispatch = bus->Dispatch(std::move(e));
        ASSERT_TRUE(dispatch.IsCompleted() && !dispatch.IsFaulted());
    }
    // A view named as the power-up upgrade screen, opened and closed on the Popups layer.
    void OpenUpgradePanel() {
        auto open = ui->OpenUiAsync(upgradePanel, UiLayerConstants::Popups());
        player.RunFrames(1);
    }
    void CloseUpgradePanel() {
        ui->CloseUi(upgradePanel, UiLayerConstants::Popups());
        player.RunFrames(1);
    }

    std::shared_ptr<GameUiView> View() const { return driver.Find<GameUiView>("GameUi"); }
    // Reads the container's own active flag, which also works after the view has closed. The view
    // must have been opened once before, as the result of Find is dereferenced unchecked.
    bool MenuShown() const { return driver.Find("GameUi/MenuContainer")->ActiveSelf(); }
    bool GameplayShown() const { return driver.Find("GameUi/GameplayContainer")->ActiveSelf(); }
    std::string GoalLabel() const { return driver.Label("GameUi/GameplayContainer/GoalCounter/Goal/Label"); }
    float GoalFill() const { return driver.Find<engine::Image>("GameUi/GameplayContainer/GoalCounter/Goal/Fill")->FillAmount(); }

    engine::testing::UiDriver driver{player};
    // Only the name is that of the upgrade panel; the asset is borrowed from another popup.
    // Opening and closing share this one definition.
    Hearthkit::Ui::UiDefinitionPtr upgradePanel = std::make_shared<Hearthkit::Ui::Definitions::UiDefinition>(
        "PowerupUpgradePanel", Hearthkit::AssetCatalog::AssetAddress("IntroWhitePopup"));
};

// Stands in for the view behind the presenter and writes down every call.
class RecordingGameUiView final : public Tumblewick::Ui::IGameUiView {
public:
    std::vector<std::string> Calls;
    void ChangeGameplayContainerState(bool value) override { Calls.push_back(std::string("gameplay ") + (value ? "shown" : "hidden")); }
    void ChangeMenuContainerState(bool value) override { Calls.push_back(std::string("menu ") + (value ? "shown" : "hidden")); }
    void UpdateRunGoal(float percentage, int meters) override {
        // std::to_string prints a float with six decimals, so a fill of 0.25 is recorded as
        // "0.250000".
        Calls.push_back("goal " + std::to_string(percentage) + " " + std::to_string(meters));
    }
};

} // namespace

// The label is row * target / length and the fill is row / length: row 50 of 200 with a goal of
// 1000 gives 250 and 0.25. A length of zero or less gives 0 for both.
TEST(GameUiPresenter, TheGoalCounterFollowsTheRowsReachedWithTheProductInSixtyFourBits) {
    struct Case {
        int Length;
        int Target;
        int Row;
        float Fill;
        const char* Label;
    };
    const Case cases[] = {
        {200, 1000, 0, 0.f, "0"},
        {200, 1000, 50, 0.25f, "250"},
        {200, 1000, 199, 0.995f, "995"},
        {200, 0, 120, 0.6f, "0"},                   // a goal of collecting items: the fill moves, the amount stays
        {0, 1000, 10, 0.f, "0"},                     // no length: no division by zero
        {-40, 1000, 10, 0.f, "0"},
        {200000, 100000, 150000, 0.75f, "75000"},    // 1.5e10 does not fit 32 bits
        {2147483647, 2147483647, 2147483646, 1.f, "2147483646"},
    };
    GameUiWorld w;
    w.Open();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.Length) + " rows, goal " + std::to_string(c.Target) + ", row " + std::to_string(c.Row));
        // Length and target must be set before StartIntroEvent, which is when the presenter reads
        // them.
        w.level->Length = c.Length;
        w.level->GoalTarget = c.Target;
        // Moves the counter away from 0 where the last goal allows it, so that the zeros checked
        // after the start come from the start itself and are not left over.
        w.Send(Events::CharacterReachedNewRow(7, 10.f)); // off row 0 (with the last run's goal)
        w.Send(StartIntroEvent{});
        EXPECT_EQ(w.GoalLabel(), "0"); // each start reads the goal again and shows row 0
        EXPECT_EQ(w.GoalFill(), 0.f);
        w.Send(Events::CharacterReachedNewRow(c.Row, 10.f));
        EXPECT_EQ(w.GoalLabel(), c.Label);
        EXPECT_FLOAT_EQ(w.GoalFill(), c.Fill);
    }
    // The fill itself is not held to 1 by the presenter (the images keep within 0..1).
    EXPECT_FLOAT_EQ(Tumblewick::Ui::GameUiPresenter::ComputeRunGoal(300, 200, 1000).Percentage, 1.5f);
    // 300 * 1000 / 200 = 1500: the amount is not held to the target of 1000 either.
    EXPECT_EQ(Tumblewick::Ui::GameUiPresenter::ComputeRunGoal(300, 200, 1000).Meters, 1500);
}

// The steps form one sequence in a single world, each starting from the state the previous one
// left, so their order matters. Menu and Gameplay are the flags expected after the step.
TEST(GameUiView, TheContainersFollowTheRunAndOnlyRunEndCutscenesLeaveTheGameplayContainerAlone) {
    struct Step {
        std::string What;
        std::function<void(GameUiWorld&)> Do;
        bool Menu;
        bool Gameplay;
    };
    // The inner lambda copies the name, because the step runs long after this call and the loop
    // variable are gone.
    auto started = [](CutsceneNames name) { return [name](GameUiWorld& w) { w.Send(CutsceneEvents::CutsceneStartedEvent(name)); }; };
    auto ended = [](CutsceneNames name) { return [name](GameUiWorld& w) { w.Send(CutsceneEvents::CutsceneEndedEvent(name)); }; };
    std::vector<Step> steps = {
        {"opened", [](GameUiWorld&) {}, true, false},
        {"upgrade panel opening", [](GameUiWorld& w) { w.OpenUpgradePanel(); }, false, false},
        {"upgrade panel closed", [](GameUiWorld& w) { w.CloseUpgradePanel(); }, true, false},
        {"StartIntroEvent", [](GameUiWorld& w) { w.Send(StartIntroEvent{}); }, false, false},
        {"StartGameEvent", [](GameUiWorld& w) { w.Send(Events::StartGameEvent{}); }, false, true},
    };
    // These four hide the gameplay container when they start and show it when they end.
    for (CutsceneNames name : {CutsceneNames::Intro, CutsceneNames::Revive, CutsceneNames::Ferret, CutsceneNames::Bike}) {
        const std::string text = *DescribeEnum(name).NameOf(name);
        steps.push_back({text + " started", started(name), false, false});
        steps.push_back({text + " ended", ended(name), false, true});
    }
    // The two end cutscenes are tried with the container shown here and with it hidden after the
    // death below. One state alone could not tell leaving it alone from setting it to that same
    // state.
    for (CutsceneNames name : {CutsceneNames::EndCity, CutsceneNames::EndHighway}) {
        const std::string text = *DescribeEnum(name).NameOf(name);
        steps.push_back({text + " started while shown", started(name), false, true});
        steps.push_back({text + " ended while shown", ended(name), false, true});
    }
    steps.push_back({"CharacterDeathEvent", [](GameUiWorld& w) { w.Send(Events::CharacterDeathEvent{}); }, false, false});
    for (CutsceneNames name : {CutsceneNames::EndCity, CutsceneNames::EndHighway}) {
        const std::string text = *DescribeEnum(name).NameOf(name);
        steps.push_back({text + " started while hidden", started(name), false, false});
        steps.push_back({text + " ended while hidden", ended(name), false, false});
    }
    steps.push_back({"ResumeGameEvent", [](GameUiWorld& w) { w.Send(Events::ResumeGameEvent{}); }, false, true});
    steps.push_back({"FinishGameEvent", [](GameUiWorld& w) { w.Send(Events::FinishGameEvent{}); }, false, false});
    // A level's end sends FinishGameEvent twice, so the second one must not bring the container
    // back.
    steps.push_back({"second FinishGameEvent", [](GameUiWorld& w) { w.Send(Events::FinishGameEvent{}); }, false, false});
    // Closing puts the containers back to the menu state, so the next opening starts from there.
    steps.push_back({"closed", [](GameUiWorld& w) { w.Close(); }, true, false});
    steps.push_back({"opened again", [](GameUiWorld& w) { w.Open(); }, true, false});

    GameUiWorld w;
    w.Open();
    for (const auto& step : steps) {
        SCOPED_TRACE(step.What);
        step.Do(w);
        EXPECT_EQ(w.MenuShown(), step.Menu);
        EXPECT_EQ(w.GameplayShown(), step.Gameplay);
    }
}

// Counts handlers over eight close and open cycles, then puts a recording view behind the
// presenter to see which calls it makes while the real view is open and while it is closed.
TEST(GameUiView, AfterManyReopeningsEachHandlerIsRegisteredOnceAndAClosedViewsPresenterHearsNothing) {
    GameUiWorld w;
    w.Open();
    const auto view = w.View();
    const auto presenter = view->Presenter();
    ASSERT_TRUE(presenter);
    // Taken while the view is open, so both counts include its own handler. Each close must lower
    // them by exactly one and each open restore them; a handler left behind would push the count
    // up with each cycle.
    const std::size_t openingHandlers = w.ui->OnUiOpeningEvent().Count();
    const std::size_t closedHandlers = w.ui->OnUiClosedEvent().Count();
    for (int reopening = 0; reopening < 8; ++reopening) {
        w.Close();
        EXPECT_EQ(w.ui->OnUiOpeningEvent().Count(), openingHandlers - 1);
        EXPECT_EQ(w.ui->OnUiClosedEvent().Count(), closedHandlers - 1);
        w.Open();
    }
    // One view and one presenter throughout.
    EXPECT_EQ(w.View(), view);
    EXPECT_EQ(w.View()->Presenter(), presenter);
    EXPECT_EQ(w.ui->OnUiOpeningEvent().Count(), openingHandlers);
    EXPECT_EQ(w.ui->OnUiClosedEvent().Count(), closedHandlers);

    auto recording = std::make_shared<RecordingGameUiView>();
    // From here the presenter's calls go to the recorder, while its subscriptions from the last
    // opening stay in place.
    presenter->Init(recording);
    w.level->Length = 200;
    w.level->GoalTarget = 1000;
    // Sends the run events, one cutscene and the upgrade panel's opening and closing, so that any
    // subscription still alive would leave a call in the recorder.
    auto everything = [&w] {
        w.Send(StartIntroEvent{});
        w.Send(Events::CharacterDeathEvent{});
        w.Send(Events::CharacterReachedNewRow(50, 10.f));
        w.Send(Events::StartGameEvent{});
        w.Send(Events::FinishGameEvent{});
        w.Send(Events::ResumeGameEvent{});
        w.Send(CutsceneEvents::CutsceneStartedEvent(CutsceneNames::Bike));
        w.Send(CutsceneEvents::CutsceneEndedEvent(CutsceneNames::Bike));
        w.OpenUpgradePanel();
        w.CloseUpgradePanel();
    };
    everything();
    // StartIntroEvent and the death give the first three calls, and row 50 of 200 gives 0.25 and
    // 250. Start, finish, resume and the Bike cutscene's two events then switch the gameplay
    // container in turn, and the upgrade panel hides and shows the menu.
    EXPECT_EQ(recording->Calls, (std::vector<std::string>{"goal 0.000000 0", "menu hidden", "gameplay hidden", "goal 0.250000 250",
                                                          "gameplay shown", "gameplay hidden", "gameplay shown", "gameplay hidden",
                                                          "gameplay shown", "menu hidden", "menu shown"}));

    presenter->Init(view); // so the close resets the real containers
    w.Close();
    // The recorder goes back in only after the close; otherwise an empty list would prove nothing,
    // since calls would reach the real view.
    presenter->Init(recording);
    recording->Calls.clear();
    everything();
    EXPECT_TRUE(recording->Calls.empty());
    // Still one fewer than when open: neither Init nor the events attached the handler again.
    EXPECT_EQ(w.ui->OnUiOpeningEvent().Count(), openingHandlers - 1);
}

TEST(PlayButton, APressStartsTheIntroOnceUntilTheButtonIsEnabledAgain) {
    GameUiWorld w;
    // A button on its own canvas, outside the game view, so that no menu hides it after the first
    // press. The path "." points at the object itself, which holds the template's only Button.
    static const auto holder = engine::ObjectTemplate::FromJson(engine::content::JsonReader::Parse(R"({
        "Name": "LonePlayButton",
        "Components": [{"$type": "RectTransform"}, {"$type": "Canvas"}, {"$type": "Button"},
                       {"$type": "PlayButtonComponent", "PlayButton": "."}]})"));
    auto go = w.container->InstantiatePrefab(*holder);
    auto component = go->GetComponent<Tumblewick::Ui::PlayButtonComponent>();
    auto button = go->GetComponent<engine::Button>();
    ASSERT_TRUE(w.driver.Click("LonePlayButton"));
    ASSERT_TRUE(w.driver.Click("LonePlayButton")); // still reachable: nothing hid it
    EXPECT_EQ(w.Entries("StartIntroEvent").size(), 1u);
    // The press removed the component's listener, which is why the second click reached the button
    // but sent nothing.
    EXPECT_EQ(button->OnClick.RuntimeListenerCount(), 0u);
    // Disabling and enabling registers the listener again, and the count of 1 shows that it is not
    // added twice.
    component->SetEnabled(false);
    component->SetEnabled(true);
    EXPECT_EQ(button->OnClick.RuntimeListenerCount(), 1u);
    ASSERT_TRUE(w.driver.Click("LonePlayButton"));
    EXPECT_EQ(w.Entries("StartIntroEvent").size(), 2u);
}

// Closing and reopening the view does here what disabling and enabling the component does in the
// test above: it arms the button for one more press.
TEST(PlayButton, TheMenusPlayButtonHidesTheMenuAndWorksAgainWhenTheViewReopens) {
    GameUiWorld w;
    w.Open();
    ASSERT_TRUE(w.driver.Click("GameUi/MenuContainer/PlayButton"));
    EXPECT_EQ(w.Entries("StartIntroEvent").size(), 1u);
    EXPECT_FALSE(w.MenuShown());
    EXPECT_FALSE(w.driver.CanClick("GameUi/MenuContainer/PlayButton"));
    w.Close();
    w.Open();
    ASSERT_TRUE(w.driver.Click("GameUi/MenuContainer/PlayButton"));
    EXPECT_EQ(w.Entries("StartIntroEvent").size(), 2u);
    // The second press used up its listener as well, so reopening left no extra one behind.
    EXPECT_EQ(w.driver.Find<engine::Button>("GameUi/MenuContainer/PlayButton")->OnClick.RuntimeListenerCount(), 0u);
}

// Separates two conditions: the button can be clicked only while the gameplay container is shown,
// and a click has an effect only while the run is going.
TEST(GameUiView, ThePauseButtonOpensThePausePopupOnlyWhileTheRunIsGoing) {
    GameUiWorld w;
    w.Open();
    const char* pause = "GameUi/GameplayContainer/PauseButton";
    EXPECT_FALSE(w.driver.Click(pause)); // in the menu it is hidden
    w.Send(StartIntroEvent{});
    w.Send(Events::StartGameEvent{});
    w.gameplay->Racing = false; // the intro's end, a cutscene, a death: not RUNNING
    // The click itself must succeed, so the missing popup comes from the run's state and not from
    // a hidden button. The time scale of 1 shows that the game was not paused either.
    ASSERT_TRUE(w.driver.Click(pause));
    w.player.RunFrames(1);
    EXPECT_TRUE(w.Entries("opened PausePopup").empty());
    EXPECT_EQ(engine::Time::TimeScale(), 1.f);
    w.gameplay->Racing = true;
    ASSERT_TRUE(w.driver.Click(pause));
    w.player.RunFrames(1);
    EXPECT_EQ(w.Entries("opened PausePopup"), (std::vector<std::string>{"opened PausePopup on Popups"}));
}

TEST(CoinCounters, TheMenusCoinsFollowEveryCounterChangeWhileShownAndTheRunsCoinsFollowTheRun) {
    GameUiWorld w;
    w.user->Coins = 120;
    w.Open();
    const char* menuCoins = "GameUi/MenuContainer/CoinsCounter/Label";
    const char* runCoins = "GameUi/GameplayContainer/GameplayCoinsCounter/Label";
    EXPECT_EQ(w.driver.Label(menuCoins), "120");
    w.user->Coins = 135;
    // The event carries the value 1, yet the label becomes 135: the counter takes the event as a
    // signal and reads the user's coins itself.
    w.Send(Hearthkit::UserData::Events::CounterUpdatedEvent("another_content", "any_key", 1)); // any content, any key
    EXPECT_EQ(w.driver.Label(menuCoins), "135");

    w.Send(StartIntroEvent{}); // the menu hides: its counter stops listening
    w.user->Coins = 200;
    w.Send(Hearthkit::UserData::Events::CounterUpdatedEvent("main_game", "coins", 200));
    // The label stays at the old 135 although the coins are now 200, which shows that the hidden
    // counter did not hear the event.
    EXPECT_EQ(w.driver.Label(menuCoins), "135");

    w.Send(Events::StartGameEvent{});
    EXPECT_EQ(w.driver.Label(runCoins), "0");
    // No event is sent by the test here: collecting through the coins service is enough to move
    // the run's counter.
    w.coins->CollectCoins(3);
    EXPECT_EQ(w.driver.Label(runCoins), "3");
    w.Send(Events::CharacterDeathEvent{}); // hidden, the run's counter keeps following
    w.coins->CollectCoins(4);
    EXPECT_EQ(w.driver.Label(runCoins), "7");
    // The 7 coins of the last run have to be reset before the next start for the label to begin at
    // 0.
    w.coins->ResetCoins();
    w.Send(Events::StartGameEvent{});
    EXPECT_EQ(w.driver.Label(runCoins), "0");

    w.Close();
    w.Open(); // shown again, the menu's counter reads the coins at once
    EXPECT_EQ(w.driver.Label(menuCoins), "200");
}

TEST(GameUiView, TheWindowDrawsTheMenuAndThenTheHudWithTheirLabelsAndButtons) {
    GameUiWorld w;
    w.user->Coins = 42;
    w.Open();
    engine::FrameComposer composer;
    engine::DrawList frame;
    // Composes a new frame and returns its texts sorted, so the expectations do not depend on
    // drawing order. Digits sort before letters, hence "42" before "Play". The hit tests use this
    // same frame, so texts() has to run before them.
    auto texts = [&] {
        frame.Reset(1080, 1920);
        composer.Compose(w.player, 1080, 1920, frame);
        std::vector<std::string> shown;
        for (const auto& text : frame.Texts()) shown.push_back(text.Text);
        std::sort(shown.begin(), shown.end());
        return shown;
    };
    EXPECT_EQ(texts(), (std::vector<std::string>{"42", "Play"}));
    // The play button is what a pointer at its middle (a quarter up the screen) hits.
    auto hit = frame.HitAt(540.f, 1440.f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->GetGameObject()->Name(), "PlayButton");

    w.Send(StartIntroEvent{});
    w.Send(Events::StartGameEvent{});
    w.coins->CollectCoins(5);
    w.level->Length = 200;
    w.level->GoalTarget = 1000;
    // A second start is needed because the goal is read at StartIntroEvent, and length and target
    // were set only after the first one. It leaves the gameplay container shown.
    w.Send(StartIntroEvent{});
    // Row 100 of 200 with a goal of 1000 gives the "500" expected below.
    w.Send(Events::CharacterReachedNewRow(100, 10.f));
    EXPECT_EQ(texts(), (std::vector<std::string>{"5", "500", "II"}));
    // This is the point (980, 120), near the top right corner, as y runs downwards from the top.
    hit = frame.HitAt(1080.f - 40.f - 60.f, 60.f + 60.f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->GetGameObject()->Name(), "PauseButton");
}
