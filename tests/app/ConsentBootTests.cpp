// The consent popups in the real boot: the built-in content with the consent installer installed,
// as the shipped boot will have it, answered with the shipped --ui answers file.
#include "app/Application.h"
#include "engine/core/Player.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "liveops/UserConsent/Ui/LegalTermsPopupView.h"
#include "liveops/UserConsent/Ui/PersonalizedAdsPopupView.h"
#include "tests/app/ConsentContent.h"
#include "tests/support/TempDir.h"
#include "tests/support/TempDir.h"
#include "tests/support/UiDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using engine::prefs::PlayerPrefs;
using Tumblewick::App::Application;
using Tumblewick::App::Options;

namespace {

// Read here only for the answers script; the applications boot from the folder that ConsentContent
// returns.
const fs::path kContent = fs::path(TW_SOURCE_DIR) / "content";

// The save lies inside the test's temporary directory, so a second application given the same dir
// finds what the first one stored.
Options ConsentOptions(const fs::path& content, const tests::TempDir& dir) {
    Options options;
    options.ContentDir = content.string();
    options.SaveDir = (dir.Path / "save").string();
    return options;
}

// The object of the open view of class `viewClass`, or null.
std::shared_ptr<engine::GameObject> OpenView(engine::testing::UiDriver& ui, const std::string& viewClass) {
    // Only the Opened state counts: a view that is loaded but not open gives null. The first open
    // view wins.
    auto opened = [](const auto& views) -> std::shared_ptr<engine::GameObject> {
        for (const auto& view : views)
            if (view->CurrentState() == Hearthkit::Ui::View::UiView::State::Opened) return view->GetGameObject();
        return nullptr;
    };
    // The class name comes from the answers file as text, so it is matched to a type here. A name
    // other than these two gives null, which the caller's assertion reports.
    if (viewClass == "LegalTermsPopupView") return opened(ui.FindAll<Hearthkit::UserConsent::LegalTermsPopupView>());
    if (viewClass == "PersonalizedAdsPopupView") return opened(ui.FindAll<Hearthkit::UserConsent::PersonalizedAdsPopupView>());
    return nullptr;
}

// Matches at the start of a line only and keeps the log's order, so the results can be indexed by
// boot step.
std::vector<std::string> Starting(const std::vector<std::string>& lines, const std::string& prefix) {
    std::vector<std::string> found;
    for (const auto& line : lines)
        if (line.rfind(prefix, 0) == 0) found.push_back(line);
    return found;
}

// A line that isn't found gives lines.size(), which is above every real index; the order checks
// below depend on that.
std::size_t IndexOf(const std::vector<std::string>& lines, const std::string& line) {
    return static_cast<std::size_t>(std::find(lines.begin(), lines.end(), line) - lines.begin());
}

} // namespace

// Two starts share one save folder: the first has to be answered, the second must not ask. Each
// application lives in its own block, so the first is destroyed before the second reads the save.
TEST(ConsentBoot, AFreshSaveWaitsAtTheLegalTermsUntilTheAnswersFileAnswersBothAndTheNextStartAsksNothing) {
    tests::TempDir dir;
    const fs::path content = tests::ConsentContent();
    engine::LogCapture log;
    {
        Application app(ConsentOptions(content, dir));
        auto& player = app.GetPlayer();
        engine::testing::UiDriver ui(player);
        // Ten times the 60 frames in which the second start below reaches GameScene, so its
        // absence means that the boot is held, not slow.
        player.RunFrames(600);
        EXPECT_EQ(player.Scenes().GetSceneByName("GameScene"), nullptr) << "the boot waits for the answer";
        ASSERT_NE(OpenView(ui, "LegalTermsPopupView"), nullptr);
        // The service asks for personalized ads only after the legal terms' task has ended, so
        // this popup can't be open yet.
        EXPECT_EQ(OpenView(ui, "PersonalizedAdsPopupView"), nullptr);
        EXPECT_FALSE(PlayerPrefs::HasKey("TOS_AND_PP_ACCEPTED"));
        // Its texts come through localization.
        EXPECT_EQ(ui.Label("LegalTermsPopup/Title"), "Before you play");
        EXPECT_EQ(ui.Label("LegalTermsPopup/Body/Line2"), "Terms of Service and Privacy Policy.");
        EXPECT_EQ(ui.Label("LegalTermsPopup/Buttons/Accept/Label"), "Accept");

        // The shipped answers, as a run without a person plays them: after each view opened, some
        // frames, then a press on the widget below the view's object.
        const auto answers = tests::ReadJsonFile(kContent / "Scripts" / "AnswerConsent.json");
        ASSERT_EQ(answers.at("$type"), "ScriptedUiSettings");
        ASSERT_EQ(answers.at("UiActions").size(), 2u);
        for (const auto& action : answers.at("UiActions")) {
            const std::string viewClass = action.at("AfterOpened");
            SCOPED_TRACE(viewClass);
            std::shared_ptr<engine::GameObject> view;
            // Allows up to 600 frames for the view to open. The assignment in the condition keeps
            // the object found, and no frame is run if the view is open already, as the legal
            // terms are on the first pass.
            for (int frame = 0; frame < 600 && !(view = OpenView(ui, viewClass)); ++frame) player.RunFrame();
            ASSERT_NE(view, nullptr) << "the view opens";
            player.RunFrames(action.at("Frames").get<int>());
            ASSERT_EQ(action.at("Press").at("View"), viewClass);
            // Paths start at the view's object: the widget Buttons/Accept below LegalTermsPopup
            // becomes LegalTermsPopup/Buttons/Accept.
            const std::string path = view->Name() + "/" + action.at("Press").at("Widget").get<std::string>();
            ASSERT_TRUE(ui.Click(path)) << path;
            // No frame runs between the two clicks, so the first press has to shut out the second
            // at once.
            EXPECT_FALSE(ui.Click(path)) << "a second tap reaches nothing";
        }
        // Leaves time for the last popup to close and the remaining boot steps to reach GameScene.
        player.RunFrames(120);
        // The default of -1 tells a missing key from a stored 0.
        EXPECT_EQ(PlayerPrefs::GetInt("TOS_AND_PP_ACCEPTED", -1), 1);
        EXPECT_EQ(PlayerPrefs::GetInt("ALLOW_PERSONALIZED_ADS", -1), 1);
        EXPECT_NE(player.Scenes().GetSceneByName("GameScene"), nullptr) << "the boot goes on";
        EXPECT_EQ(OpenView(ui, "LegalTermsPopupView"), nullptr);
        EXPECT_EQ(OpenView(ui, "PersonalizedAdsPopupView"), nullptr);
    }
    const auto lines = log.Conditions(engine::LogType::Log);
    // The step in its place: after the user data (120), before the sign-in (90).
    const auto userData = IndexOf(lines, "IBootAction Hearthkit.UserData.Actions.LoadLocalUserDataBootAction took 0ms");
    const auto consent = IndexOf(lines, "Executing IBootAction: Hearthkit.UserConsent.UserConsentBootAction");
    const auto signIn = IndexOf(lines, "Executing IBootAction: Hearthkit.Authentication.Actions.AuthenticationSignInBootAction");
    // Read the three checks as a chain, userData < consent < signIn < lines.size(). The last one
    // proves that all three lines exist, since a missing line would have the index lines.size().
    EXPECT_LT(userData, consent);
    EXPECT_LT(consent, signIn);
    EXPECT_LT(signIn, lines.size());
    const auto finished = Starting(lines, "Analytics event BOOTSTRAP_ACTION_FINISHED");
    // Guards the three indexed reads below; further steps may follow them.
    ASSERT_GE(finished.size(), 3u);
    // The closing parenthesis belongs to the raw string's delimiter, so the text searched for ends
    // at 120.
    EXPECT_EQ(finished[0].find(R"(action_name: "LoadLocalUserDataBootAction", action_priority: 120)") != std::string::npos, true) << finished[0];
    // The duration's value is left out of the match, because this start spent time waiting for the
    // answers.
    EXPECT_EQ(finished[1].find(R"(action_name: "UserConsentBootAction", action_priority: 102, action_duration: )") != std::string::npos, true)
        << finished[1];
    EXPECT_EQ(finished[2].find(R"(action_name: "AuthenticationSignInBootAction", action_priority: 90)") != std::string::npos, true) << finished[2];
    EXPECT_EQ(log.Count(engine::LogType::Error) + log.Count(engine::LogType::Exception), 0u);

    // Drops the first start's lines, so the count at the end sees the second start alone.
    log.Clear();
    {
        Application again(ConsentOptions(content, dir));
        auto& player = again.GetPlayer();
        engine::testing::UiDriver ui(player);
        player.RunFrames(60);
        EXPECT_NE(player.Scenes().GetSceneByName("GameScene"), nullptr);
        EXPECT_TRUE(ui.FindAll<Hearthkit::UserConsent::LegalTermsPopupView>().empty()) << "no popup is even loaded";
        EXPECT_TRUE(ui.FindAll<Hearthkit::UserConsent::PersonalizedAdsPopupView>().empty());
    }
    // Here the duration is part of the text: it has to be 0, because both answers are in the save
    // and nothing is waited for. Exactly one such line may appear.
    EXPECT_EQ(Starting(log.Conditions(engine::LogType::Log),
                       R"(Analytics event BOOTSTRAP_ACTION_FINISHED {action_name: "UserConsentBootAction", action_priority: 102, action_duration: 0})")
                  .size(),
              1u);
}

// A headless run from a fresh save ends at the legal terms when nothing answers it, its answer
// unstored; the run says so and exits cleanly.
TEST(ConsentBoot, AFramesRunFromAFreshSaveEndsAtTheLegalTermsWithNothingStored) {
    tests::TempDir dir;
    const fs::path content = tests::ConsentContent();
    engine::LogCapture log;
    // Running out of frames while a popup waits is a normal end, so the run still returns ExitOk.
    EXPECT_EQ(Tumblewick::App::Run({"--content", content.string(), "--save-dir", (dir.Path / "save").string(), "--headless", "--frames", "300"}),
              Tumblewick::App::ExitOk);
    // Shows that the consent step was reached; without it, a boot that stopped earlier would pass
    // the next check too.
    EXPECT_TRUE(log.Contains("Executing IBootAction: Hearthkit.UserConsent.UserConsentBootAction"));
    EXPECT_FALSE(log.Contains("Post Loading Scene is being loaded..."));
    // A new store opened on the save folder after the run shows what was written there, not what
    // the application held in memory.
    engine::prefs::PreferenceStore stored(dir.Path / "save");
    EXPECT_FALSE(stored.HasKey("TOS_AND_PP_ACCEPTED"));
    EXPECT_FALSE(stored.HasKey("ALLOW_PERSONALIZED_ADS"));
}
