/*
 * Boots the whole application on the built-in content, checks which objects and scenes exist and
 * what was logged, and separately checks the command line. ContentOptions prepares a save that
 * already holds the consent answers, so the boot runs unattended. Matching cuts the log down to
 * the lines that are then compared in full and in order.
 */
#include "tests/support/ConsentAnswers.h"
#include "app/Application.h"
#include "engine/core/Player.h"
#include "engine/core/Scene.h"
#include "engine/di/ProjectContext.h"
#include "engine/di/SceneContextRegistry.h"
#include "engine/log/Log.h"
#include "framework/services/Bootstrap/IBootstrapService.h"
#include "framework/ui/CameraStack/ICameraStackService.h"
#include "framework/ui/IUiService.h"
#include "framework/ui/UiRoot.h"
#include "game/data/Scenes/SceneDefinitions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

using namespace Tumblewick::App;

namespace {
Options ContentOptions() {
    Options options;
    options.ContentDir = std::string(TW_SOURCE_DIR) + "/content";
    options.SaveDir = (std::filesystem::temp_directory_path() / "tumblewick-boot-test").string();
    // Written before the application is made, so the consent step finds the answers stored and
    // doesn't wait.
    tests::AnswerConsent(options.SaveDir);
    return options;
}

// Keeps a line that equals a wanted text or begins with one of the analytics prefixes; rfind from
// position 0 can match only at the start. Order and repeats are kept, so an extra analytics event
// fails the comparison as well.
std::vector<std::string> Matching(const std::vector<std::string>& lines, const std::vector<std::string>& wanted) {
    std::vector<std::string> out;
    for (const auto& line : lines)
        if (std::find(wanted.begin(), wanted.end(), line) != wanted.end() || line.rfind("Analytics event ", 0) == 0 ||
            line.rfind("Analytics user property ", 0) == 0)
            out.push_back(line);
    return out;
}
} // namespace

TEST(AppBoot, BootsTheBuiltInContentToTheGameSceneAndShutsDownCleanly) {
    // Declared outside the inner block so that it outlives the application and also records what
    // is logged during shutdown.
    engine::LogCapture log;
    {
        Application app(ContentOptions());
        auto& player = app.GetPlayer();
        auto project = engine::di::ProjectContext::Find(player);
        // Ends the test on null, because project is dereferenced from here on.
        ASSERT_NE(project, nullptr);
        EXPECT_TRUE(project->GetContainer()->TryResolve<Hearthkit::Bootstrap::IBootstrapService>());
        ASSERT_NE(Tumblewick::Scenes::SceneDefinitions::GameScene(), nullptr); // non-lazy, built at start
        // The UI root is made at boot, with its camera, and kept across scene loads; no layer yet.
        auto uiRoot = project->GetContainer()->TryResolve<Hearthkit::Ui::UiRoot>();
        ASSERT_NE(uiRoot, nullptr);
        ASSERT_NE(uiRoot->UiCamera(), nullptr);
        EXPECT_EQ(uiRoot->GetTransform()->ChildCount(), 0);
        EXPECT_TRUE(project->GetContainer()->TryResolve<Hearthkit::Ui::IUiService>());
        EXPECT_TRUE(project->GetContainer()->TryResolve<Hearthkit::CameraStack::ICameraStackService>());

        // 0.6 s in 30 frames is 20 ms a frame, so 60 frames cover 1.2 s, twice the logo's time.
        player.RunFrames(60); // the logo lasts 0.6 s: 30 frames
        auto& scenes = player.Scenes();
        // BootScene stays loaded next to GameScene, while LoadingScene has to be gone again by
        // now.
        EXPECT_NE(scenes.GetSceneByName("BootScene"), nullptr);
        EXPECT_NE(scenes.GetSceneByName("GameScene"), nullptr);
        EXPECT_EQ(scenes.GetSceneByName("LoadingScene"), nullptr);
        EXPECT_NE(project->SceneContexts()->Find("Game"), nullptr);
        EXPECT_TRUE(uiRoot->IsAlive());
        // Living in the scene that survives loads is what carries the root from LoadingScene to
        // GameScene.
        EXPECT_EQ(uiRoot->GetGameObject()->GetScene(), scenes.DontDestroyOnLoadScene());

        auto lines = log.Conditions(engine::LogType::Log);
        // Only the plain lines are listed here, since analytics lines pass by prefix. The
        // comparison is exact, so a new boot step, a changed priority or another order fails it.
        // Steps run from the highest priority to the lowest, 120 down to 1. Each reports duration
        // 0, so the 600 ms total is the logo's time alone.
        EXPECT_EQ(Matching(lines, {"Bootstrapper Started", "Loading Scene is being loaded...", "Post Loading Scene is being loaded...",
                                   "Bootstrapper took 600ms"}),
                  (std::vector<std::string>{
                      "Bootstrapper Started", "Analytics event BOOTSTRAP_INITIALIZED", "Loading Scene is being loaded...",
                      "Analytics event SCENE_LOADED {scene_loaded: \"LoadingScene\"}", "Analytics event BOOTSTRAP_LOADING_SCENE_LOADED",
                      "Analytics event BOOTSTRAP_ACTION_FINISHED {action_name: \"LoadLocalUserDataBootAction\", action_priority: 120, action_duration: 0}",
                      // Answered before (the save holds both answers): no popup, no wait.
                      "Analytics event BOOTSTRAP_ACTION_FINISHED {action_name: \"UserConsentBootAction\", action_priority: 102, action_duration: 0}",
                      "Analytics event BOOTSTRAP_ACTION_FINISHED {action_name: \"AuthenticationSignInBootAction\", action_priority: 90, action_duration: 0}",
                      // The same priority: after the sign-in, by the container's order of qualified names.
                      "Analytics event BOOTSTRAP_ACTION_FINISHED {action_name: \"SetAudioBootAction\", action_priority: 90, action_duration: 0}",
                      "Analytics event BOOTSTRAP_ACTION_FINISHED {action_name: \"LoadTitleDataBootAction\", action_priority: 79, action_duration: 0}",
                      // After the user data and the title data: the level, then the coins.
                      "Analytics user property level_number = 1", "Analytics user property amount_coins = 0",
                      "Analytics event BOOTSTRAP_ACTION_FINISHED {action_name: \"InitializeUserPropertiesBootAction\", action_priority: 1, action_duration: 0}",
                      "Post Loading Scene is being loaded...", "Analytics event SCENE_LOADED {scene_loaded: \"GameScene\"}",
                      // The level built, the intro's cutscene is loaded ahead of the play.
                      "Analytics event SCENE_LOADED {scene_loaded: \"Intro\"}",
                      "Analytics event SCENE_UNLOADED {scene_unloaded: \"LoadingScene\"}", "Bootstrapper took 600ms",
                      "Analytics event BOOTSTRAP_FINISHED {bootstrap_duration: 600}"}));
    }
    // Checked after the block has destroyed the application, so errors raised by the shutdown
    // count too.
    EXPECT_EQ(log.Count(engine::LogType::Error), 0u);
    EXPECT_EQ(log.Count(engine::LogType::Exception), 0u);
}

TEST(AppBoot, TheCommandLineIsChecked) {
    auto options = ParseOptions({"--frames", "12", "--content", "c", "--save-dir", "s", "--headless"});
    // An unset Frames reads as -1 and fails the comparison.
    EXPECT_EQ(options.Frames.value_or(-1), 12);
    EXPECT_EQ(options.ContentDir, "c");
    EXPECT_EQ(options.SaveDir, "s");
    // One case for each refusal: a missing value, a negative count, characters after the digits
    // and an unknown option.
    for (const auto& bad : std::vector<std::vector<std::string>>{{"--frames"}, {"--frames", "-1"}, {"--frames", "3x"}, {"--bogus"}})
        EXPECT_THROW(ParseOptions(bad), std::invalid_argument);
    // Run reports a content folder that doesn't exist through its return value, where ParseOptions
    // throws.
    EXPECT_EQ(Tumblewick::App::Run({"--content", "/no/such/folder", "--frames", "1"}), 1);
}
