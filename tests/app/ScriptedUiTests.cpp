// Pointer actions of a run without a person (--ui): the file's refusals, presses that reach a
// button only as a finger could, waits for a view to open, swipes that the game's touch input
// reads, and the end of a headless run that waits at a popup with nothing left to press.
#include "tests/support/TextFiles.h"
#include "tests/support/ConsentAnswers.h"
#include "app/Application.h"
#include "app/ScriptedUi.h"
#include "engine/content/ContentError.h"
#include "engine/core/Player.h"
#include "engine/di/ProjectContext.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "framework/ui/Definitions/UiDefinitionProvider.h"
#include "framework/ui/Game/UiLayerConstants.h"
#include "framework/ui/UiService.h"
#include "framework/ui/View/UiView.h"
#include "game/screens/Cutscene/IntroWhitePopupView.h"
#include "game/screens/Pause/PausePopupView.h"
#include "game/screens/Pause/PauseResumeView.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

using namespace Tumblewick::App;
namespace fs = std::filesystem;

namespace {

using tests::Read;
using tests::Lines;

const std::string kContent = std::string(TW_SOURCE_DIR) + "/content";

// One folder serves all the tests in this file. It is created on demand but not emptied, so files
// of an earlier run are still there, and a test that depends on a clean start has to delete or
// overwrite its own.
fs::path TempDir() {
    const fs::path dir = fs::temp_directory_path() / "tumblewick-scripted-ui-test";
    fs::create_directories(dir);
    return dir;
}

// Replaces a file of the same name. The stream is a temporary, so it is flushed and closed at the
// end of its statement, before the path goes back to a caller that will have the file read.
fs::path WriteFile(const std::string& name, const std::string& text) {
    const fs::path file = TempDir() / name;
    std::ofstream(file, std::ios::binary) << text;
    return file;
}

// The messages of `type` that start with `prefix`.
std::vector<std::string> Logged(const engine::LogCapture& log, engine::LogType type, const std::string& prefix) {
    std::vector<std::string> found;
    // Searching backwards from position 0 can match at index 0 alone, so this is a starts-with
    // test; a message that holds the prefix further on is left out.
    for (const auto& line : log.Conditions(type))
        if (line.rfind(prefix, 0) == 0) found.push_back(line);
    return found;
}

} // namespace

// Nothing is read from disk here: the text goes straight to the parser, and "ui.json" is the label
// that its messages must begin with.
TEST(ScriptedUiFile, RefusesWhatIsNotAUiFileNamingTheFileAndThePath) {
    struct Case {
        const char* Name;
        const char* Text;
        const char* Error; // the start of the message
    };
    // The paths count actions from 0. In the unknown swipe case the first action is valid and the
    // second is not, so the error has to say UiActions[1]; a parser that reported the first action
    // would fail the case.
    const Case cases[] = {
        {"a scripted-input file", R"({"$type": "ScriptedInputSettings", "InputActions": [{"Action": "JUMP", "PhysicsFramesDelay": 5}]})",
         "ui.json: $.InputActions: this is a scripted-input file (InputActions, for --script), not a --ui file"},
        {"scripted input without its type", R"({"InputActions": []})", "ui.json: $.InputActions: this is a scripted-input file"},
        {"an unknown swipe", R"({"UiActions": [{"Frames": 1, "Swipe": "UP"}, {"Swipe": "DIAGONAL"}]})", "ui.json: $.UiActions[1].Swipe: "},
        {"a misspelt field", R"({"UiActions": [{"Frames": 2, "Pres": {"View": "PausePopupView", "Widget": "Continue"}}]})",
         "ui.json: $.UiActions[0].Pres: unknown field"},
        {"nothing to do", R"({"UiActions": [{"AfterOpened": "PausePopupView", "Frames": 3}]})",
         "ui.json: $.UiActions[0]: an action needs a Press or a Swipe"},
        {"two things to do", R"({"UiActions": [{"Swipe": "LEFT", "Press": {"View": "PausePopupView", "Widget": "Quit"}}]})",
         "ui.json: $.UiActions[0]: an action does one thing"},
        {"frames before", R"({"UiActions": [{"Frames": -1, "Swipe": "LEFT"}]})", "ui.json: $.UiActions[0].Frames: must be 0 or more"},
        {"a press without a widget", R"({"UiActions": [{"Press": {"View": "PausePopupView"}}]})",
         "ui.json: $.UiActions[0].Press.Widget: a press needs the widget's path"},
        {"another type", R"({"$type": "LoggerSettings", "UiActions": []})", "ui.json: $.$type: "},
        {"not JSON", R"({"UiActions": [)", "ui.json: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        try {
            // Reaching the next line means that the text was accepted. That failure is not fatal,
            // so the remaining cases still run.
            ScriptedUi::Parse(c.Text, "ui.json");
            ADD_FAILURE() << "accepted";
        } catch (const engine::content::ContentError& e) {
            // The beginning of the message is compared, not the whole of it. Cases whose expected
            // text stops after the path, such as the unknown swipe, leave the wording of the
            // reason open.
            EXPECT_EQ(std::string(e.what()).rfind(c.Error, 0), 0u) << e.what();
        }
    }
    // The counterpart of the refusals: a valid file with one press and one swipe, to show that the
    // optional fields arrive where they should.
    const auto read = ScriptedUi::Parse(R"({"$type": "ScriptedUiSettings", "UiActions": [
        {"AfterOpened": "PausePopupView", "Frames": 5, "Press": {"View": "PausePopupView", "Widget": "Buttons/Continue"}},
        {"Frames": 30, "Swipe": "DOWN"}]})",
                                        "ui.json");
    // Fatal, because the lines below index both actions; the same holds for the check on Press
    // before it is dereferenced.
    ASSERT_EQ(read.UiActions.size(), 2u);
    EXPECT_EQ(read.UiActions[0].AfterOpened, "PausePopupView");
    EXPECT_EQ(read.UiActions[0].Frames, 5);
    ASSERT_TRUE(read.UiActions[0].Press.has_value());
    EXPECT_EQ(read.UiActions[0].Press->Widget, "Buttons/Continue");
    EXPECT_FALSE(read.UiActions[0].Swipe.has_value());
    EXPECT_EQ(read.UiActions[1].Swipe, SwipeDirection::DOWN);
}

// The text parses, as its shape is right; the misspelt class name can be found out only against
// the UI definitions, which happens while the application is constructed.
TEST(ScriptedUiFile, AViewClassTheUiDoesNotKnowStopsTheStart) {
    const fs::path ui = WriteFile("unknown-view.json", R"({"UiActions": [{"Frames": 1, "Swipe": "UP"},
        {"Frames": 1, "Press": {"View": "PausePopupVeiw", "Widget": "Continue"}}]})");
    Options options;
    options.ContentDir = kContent;
    // The test's own name is part of the folder name, so tests in this file do not share a save.
    options.SaveDir = (TempDir() / ("save-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()))).string();
    tests::AnswerConsent(options.SaveDir);
    options.Ui = ui.string();
    options.Frames = 10;
    engine::LogCapture log;
    try {
        Application app(options);
        ADD_FAILURE() << "started";
    } catch (const engine::content::ContentError& e) {
        EXPECT_EQ(std::string(e.what()), ui.string() + ": $.UiActions[1].Press.View: no view class 'PausePopupVeiw' in the UI definitions");
    }
    // The same input through the command line: the exception seen above has to come out as the
    // exit code for a failed start.
    EXPECT_EQ(Tumblewick::App::Run({"--content", kContent, "--save-dir", options.SaveDir, "--ui", ui.string(), "--frames", "10"}), ExitStartFailed);
}

// A scripted run of level 1 with the pause popup opened as its pause button would, and --ui
// actions that answer it while the game is paused.
class ScriptedUiRun : public ::testing::Test {
protected:
    Options MakeOptions(const std::string& uiText) {
        Options options;
        options.ContentDir = kContent;
        options.SaveDir = (TempDir() / ("save-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()))).string();
        // The order matters: the old save goes first and the consent answers are written after it,
        // since the other way round they would be deleted with the folder.
        fs::remove_all(options.SaveDir);
        tests::AnswerConsent(options.SaveDir);
        options.Script = kContent + "/Scripts/Level1ToTheOutro.json";
        options.Level = 1;
        options.Frames = 20000;
        options.Ui = WriteFile(std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".json", uiText).string();
        return options;
    }

    // Frames, as the headless run plays them, until `until` holds (false after `bound` frames).
    bool RunUntil(Application& app, const std::function<bool()>& until, int bound = 2000) {
        for (int i = 0; i < bound; ++i) {
            // The condition comes before the quit check, so a caller that waits for the quit
            // itself gets true. If it already holds, no frame is played.
            if (until()) return true;
            if (app.GetPlayer().QuitRequested()) return false;
            app.GetPlayer().RunFrame();
            // Called after each frame, since this call is what ends a run that waits at a popup.
            // The condition is then asked once more, because the ending may be just what the
            // caller waits for.
            if (app.EndIfWaitingAtPopup()) return until();
        }
        // Sees the effect of the last frame: with a bound of 100, a condition that the 100th frame
        // makes true still counts.
        return until();
    }

    // The container hands out the interface, and the tests work with the concrete service behind
    // it. A service of another class would give a null pointer here.
    static std::shared_ptr<Hearthkit::Ui::UiService> Ui(Application& app) {
        auto container = engine::di::ProjectContext::Find(app.GetPlayer())->GetContainer();
        return std::dynamic_pointer_cast<Hearthkit::Ui::UiService>(container->Resolve<Hearthkit::Ui::IUiService>());
    }

    // Finds the view through its definition, looked up by class. It goes by the current player,
    // not by an application passed in, so one must be running. A view that does not exist reads as
    // Unloaded, the same as one that was unloaded.
    template <class View>
    static Hearthkit::Ui::View::UiView::State StateOf(const std::shared_ptr<Hearthkit::Ui::UiService>& ui) {
        auto provider = engine::di::ProjectContext::Find(*engine::Player::Current())
                            ->GetContainer()
                            ->Resolve<Hearthkit::Ui::Definitions::UiDefinitionProvider>();
        auto view = ui->FindView(provider->Get<View>());
        return view ? view->CurrentState() : Hearthkit::Ui::View::UiView::State::Unloaded;
    }
};

// One popup, three presses: the first is blocked by a cover, the second gets through and starts
// the countdown, the third comes when the popup is already closed. After that the popup is opened
// again with no action left, and that ends the run.
TEST_F(ScriptedUiRun, PressesReachOnlyWhatAFingerCouldAndAPopupWithNothingLeftEndsTheRun) {
    using State = Hearthkit::Ui::View::UiView::State;
    engine::LogCapture log;
    Application app(MakeOptions(R"({"$type": "ScriptedUiSettings", "UiActions": [
        {"AfterOpened": "PausePopupView", "Frames": 5, "Press": {"View": "PausePopupView", "Widget": "Continue"}},
        {"Frames": 30, "Press": {"View": "PausePopupView", "Widget": "Continue"}},
        {"AfterOpened": "PauseResumeView", "Frames": 2, "Press": {"View": "PausePopupView", "Widget": "Continue"}}]})"));
    auto ui = Ui(app);
    std::int64_t resumeOpenedAt = -1;
    const auto opened = ui->OnUiOpenedEvent().Add([&](const auto& definition, const auto&) {
        // The event carries the definition's name, PauseResumePopup, while the actions above use
        // the view class, PauseResumeView. The test for a negative value keeps the frame of the
        // first opening if there are more.
        if (definition && definition->Name() == "PauseResumePopup" && resumeOpenedAt < 0) resumeOpenedAt = engine::Time::FrameCount();
    });
    const std::string pressPrefix = "Scripted UI: the press on PausePopupView Continue did nothing: ";

    ASSERT_TRUE(RunUntil(app, [&] { return log.Contains("Scripted run: pressed the play button"); }));
    ASSERT_TRUE(RunUntil(app, [&] { return app.PhysicsSteps() >= 150; })); // past the intro: the run goes
    // The pause button's open, and a cover over the popup's middle on the layer above.
    engine::Forget(ui->OpenUiAsync<Tumblewick::Pause::PausePopupView>(UiLayerConstants::Popups()));
    // Neither opening is awaited; both complete during the frames that the next line plays.
    engine::Forget(ui->OpenUiAsync<Tumblewick::Cutscene::IntroWhitePopupView>(UiLayerConstants::Transition()));
    ASSERT_TRUE(RunUntil(app, [&] { return StateOf<Tumblewick::Pause::PausePopupView>(ui) == State::Opened; }));
    // Physics steps stand still while the game is paused, though frames go on. This count is
    // therefore the reference for both later checks: unchanged while paused, and passed by more
    // than 10 once the game runs again.
    const std::int64_t pausedAt = app.PhysicsSteps();

    ASSERT_TRUE(RunUntil(app, [&] { return !Logged(log, engine::LogType::Warning, pressPrefix).empty(); }, 100));
    // Comparing the whole list also proves that there was a single warning, and its text names the
    // view that was in the way.
    EXPECT_EQ(Logged(log, engine::LogType::Warning, pressPrefix),
              std::vector<std::string>{pressPrefix + "it is covered by ProjectContext/UiRoot/Transition (Order: 99)/IntroWhitePopup"});
    EXPECT_EQ(StateOf<Tumblewick::Pause::PausePopupView>(ui), State::Opened) << "the covered press did nothing";
    // Two actions are still to come, so the open popup must not count as the end of the run yet.
    EXPECT_FALSE(app.EndIfWaitingAtPopup()) << "an action is left";

    // The second press is set 30 frames apart from the first, which leaves time for the cover to
    // go.
    ui->CloseUi<Tumblewick::Cutscene::IntroWhitePopupView>(UiLayerConstants::Transition());
    ASSERT_TRUE(RunUntil(app, [&] { return log.Contains("Scripted UI: pressed PausePopupView Continue"); }, 100));
    EXPECT_EQ(app.PhysicsSteps(), pausedAt) << "the game stayed paused: the actions went by frames";

    // The third press waits for the countdown's view, then finds the popup closed.
    ASSERT_TRUE(RunUntil(app, [&] { return Logged(log, engine::LogType::Warning, pressPrefix).size() == 2; }, 100));
    ASSERT_GE(resumeOpenedAt, 0);
    EXPECT_EQ(Logged(log, engine::LogType::Warning, pressPrefix).back(), pressPrefix + "it is inactive");
    // Exact equality is possible because RunUntil tests its condition between single frames and so
    // stops right at the frame of the warning. Opened at frame F with "Frames": 2, the press falls
    // on F + 2.
    EXPECT_EQ(engine::Time::FrameCount(), resumeOpenedAt + 2) << "two frames after the view it waited for opened";
    // The handler writes to a local by reference, and that local is destroyed before the
    // application, which was declared earlier; so the handler is taken off while both exist.
    ui->OnUiOpenedEvent().Remove(opened);

    // Nothing is left, but the countdown offers nothing to press: the run goes on when it ends.
    ASSERT_TRUE(RunUntil(app, [&] { return app.PhysicsSteps() > pausedAt + 10; }, 400));
    EXPECT_TRUE(app.EndedAtPopup().empty());

    engine::Forget(ui->OpenUiAsync<Tumblewick::Pause::PausePopupView>(UiLayerConstants::Popups()));
    // With no action left, the call to EndIfWaitingAtPopup inside RunUntil now ends the run, where
    // the same call returned false earlier.
    ASSERT_TRUE(RunUntil(app, [&] { return app.GetPlayer().QuitRequested(); }, 100));
    EXPECT_EQ(app.EndedAtPopup(), "PausePopupView");
    EXPECT_EQ(app.ScriptOutcome(), "waiting at PausePopupView with nothing left to press");
    // A list of exactly one entry: the end is logged once, with the step it happened at.
    EXPECT_EQ(Logged(log, engine::LogType::Log, "Scripted run ended"),
              std::vector<std::string>{"Scripted run ended at step " + std::to_string(app.PhysicsSteps()) +
                                       ": waiting at PausePopupView with nothing left to press"});
    // Warnings are left out of this sum, since the two failed presses log them on purpose.
    EXPECT_EQ(log.Count(engine::LogType::Error) + log.Count(engine::LogType::Exception), 0u);
}

TEST_F(ScriptedUiRun, WithoutAUiFileARunEndsAsSoonAsItWaitsAtAPopup) {
    using State = Hearthkit::Ui::View::UiView::State;
    engine::LogCapture log;
    Options options = MakeOptions("");
    // MakeOptions has written an empty file and pointed Ui at it; clearing the path gives a run
    // without UI actions.
    options.Ui.clear();
    Application app(options);
    auto ui = Ui(app);
    std::int64_t openedAt = -1;
    const auto opened = ui->OnUiOpenedEvent().Add([&](const auto& definition, const auto&) {
        if (definition && definition->Name() == "PausePopup") openedAt = engine::Time::FrameCount();
    });
    ASSERT_TRUE(RunUntil(app, [&] { return app.PhysicsSteps() >= 60; }));
    engine::Forget(ui->OpenUiAsync<Tumblewick::Pause::PausePopupView>(UiLayerConstants::Popups()));
    ASSERT_TRUE(RunUntil(app, [&] { return app.GetPlayer().QuitRequested(); }, 100));
    ui->OnUiOpenedEvent().Remove(opened);
    // Ending the run leaves the popup as it is; it is not closed on the way out.
    EXPECT_EQ(StateOf<Tumblewick::Pause::PausePopupView>(ui), State::Opened);
    // At once: at the end of the frame it opened in, or of the first one after it (it may open
    // between frames, as here where the test opens it).
    ASSERT_GE(openedAt, 0);
    EXPECT_LE(engine::Time::FrameCount(), openedAt + 1);
    EXPECT_EQ(Logged(log, engine::LogType::Log, "Scripted run ended"),
              std::vector<std::string>{"Scripted run ended at step " + std::to_string(app.PhysicsSteps()) +
                                       ": waiting at PausePopupView with nothing left to press"});
    // Stopping at a popup is an outcome of its own and does not count as a failed script.
    EXPECT_FALSE(app.ScriptFailed());
}

TEST(ScriptedUiSwipes, AFingersSwipesBecomeTheGamesInputEventsTheSameOnEveryRun) {
    // The waits add up to 120 + 10 + 40 + 40 = 210 frames, well within the limit of 400 below, so
    // there is room for the swipes themselves and for the hero's answers.
    const fs::path ui = WriteFile("swipes.json", R"({"UiActions": [
        {"Frames": 120, "Swipe": "LEFT"}, {"Frames": 10, "Swipe": "UP"}, {"Frames": 40, "Swipe": "DOWN"},
        {"Frames": 40, "Swipe": "RIGHT"}]})");
    auto play = [&](const std::string& name) {
        const fs::path trace = TempDir() / (name + ".jsonl");
        fs::remove(trace);
        // Both plays use the same save folder, as its name comes from the test. Without this reset
        // the second would start from what the first saved, and the traces could differ for that
        // reason alone.
        fs::remove_all(TempDir() / ("save-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())));
        tests::AnswerConsent(TempDir() / ("save-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())));
        engine::LogCapture log;
        // The script is the one without input, so the input events in the trace come from the
        // swipes. The check is a non-fatal one because a fatal one returns without a value, which
        // does not compile in a lambda that returns a string.
        EXPECT_EQ(Tumblewick::App::Run({"--content", kContent, "--save-dir", (TempDir() / ("save-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()))).string(), "--script",
                       kContent + "/Scripts/Level1NoInput.json", "--level", "1", "--ui", ui.string(), "--trace", trace.string(),
                       "--frames", "400"}),
                  ExitOk);
        return Read(trace);
    };
    const std::string trace = play("swipes");
    std::vector<std::string> inputs;
    // Takes every event whose name begins with Input, so an extra one would fail the comparison
    // too. Each line is cut to start at its Event field, which keeps what comes before it, such as
    // the step number, out of the expected text.
    for (const auto& line : Lines(trace))
        if (line.find("\"Event\":\"Input") != std::string::npos) inputs.push_back(line.substr(line.find("\"Event\"")));
    // In the order of the file: LEFT is a move with IsMovingRight false, UP a jump, DOWN a slide,
    // RIGHT a move with IsMovingRight true.
    EXPECT_EQ(inputs, (std::vector<std::string>{R"("Event":"InputMovedEvent","IsMovingRight":false,"Blocked":false})",
                                                R"("Event":"InputJumpEvent","Blocked":false})", R"("Event":"InputSlideEvent","Blocked":false})",
                                                R"("Event":"InputMovedEvent","IsMovingRight":true,"Blocked":false})"}));
    // The hero answers them: to the left lane and back, up and down.
    EXPECT_NE(trace.find(R"("Event":"CharacterMovedLanes","NewLane":0)"), std::string::npos);
    EXPECT_NE(trace.find(R"("NewState":"JumpingState")"), std::string::npos);
    // Here the full traces are compared, uncut, so the events must also fall on the same steps in
    // both runs.
    EXPECT_EQ(play("swipes-again"), trace);
}
