// Restarting the application in place on the built-in content boots it again to the game scene.
#include "tests/support/ConsentAnswers.h"
#include "app/Application.h"
#include "engine/assets/Addressables.h"
#include "engine/core/Player.h"
#include "engine/core/Scene.h"
#include "engine/di/ProjectContext.h"
#include "engine/di/SceneContextRegistry.h"
#include "engine/log/Log.h"
#include "framework/core/AppRestart/IAppRestartService.h"
#include "framework/services/Scene/SceneService.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

using namespace Tumblewick::App;

namespace {

// Expected as the first log line after a restart. It is then removed, because a first boot does
// not log it.
constexpr const char* kRestartLine = "Releasing all assets and scenes because the application will restart";

// Counts scenes by name instead of looking one up, so a scene left open by a restart and opened a
// second time shows as 2.
int OpenCount(engine::Player& player, const std::string& name) {
    const auto& open = player.Scenes().OpenScenes();
    return static_cast<int>(std::count_if(open.begin(), open.end(), [&](const auto& scene) { return scene->Name() == name; }));
}

} // namespace

// Records the log lines and scene loads of the first boot, then restarts twice and expects the
// same again. The second round also shows that a restarted application can itself be restarted.
TEST(AppRestart, RestartingTwiceReachesTheGameSceneEachTimeWithEveryLineOfAFirstBoot) {
    engine::LogCapture log;
    Options options;
    options.ContentDir = std::string(TW_SOURCE_DIR) + "/content";
    options.SaveDir = (std::filesystem::temp_directory_path() / "tumblewick-restart-test").string();
    tests::AnswerConsent(options.SaveDir);
    Application app(options);
    auto& player = app.GetPlayer();
    auto project = engine::di::ProjectContext::Find(player);
    ASSERT_NE(project, nullptr);
    // The boot's scenes go through the scene service and the addressed-asset system.
    EXPECT_NE(std::dynamic_pointer_cast<Hearthkit::Scene::SceneService>(project->GetContainer()->Resolve<Hearthkit::Scene::ISceneService>()),
              nullptr);

    player.RunFrames(60);
    auto firstBoot = log.Conditions(engine::LogType::Log);
    ASSERT_FALSE(firstBoot.empty());
    EXPECT_EQ(firstBoot.front().rfind("Random seed ", 0), 0u); // the start-up's line, not the boot's
    // The seed line belongs to constructing the application, which a restart does not repeat. Left
    // in, it would make every comparison below fail.
    firstBoot.erase(firstBoot.begin());
    EXPECT_EQ(firstBoot.back(), "Analytics event BOOTSTRAP_FINISHED {bootstrap_duration: 600}");
    EXPECT_NE(std::find(firstBoot.begin(), firstBoot.end(), "Loading scene GameScene"), firstBoot.end());
    // Taken as the measure of one boot, for comparison with the running total after each restart.
    const int sceneLoadsPerBoot = static_cast<int>(engine::Addressables::Main()->SceneLoads().size());
    EXPECT_EQ(sceneLoadsPerBoot, 3); // loading and game scenes, and the intro's cutscene

    auto restart = project->GetContainer()->Resolve<Hearthkit::AppRestart::IAppRestartService>();
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE("restart " + std::to_string(round));
        // Cleared before the restart, not after it, because the restart line must be the first one
        // captured.
        log.Clear();
        restart->RestartApp();
        // The same 60 frames as the first boot, so both logs cover the same stretch and can be
        // compared whole.
        player.RunFrames(60);

        auto lines = log.Conditions(engine::LogType::Log);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.front(), kRestartLine);
        lines.erase(lines.begin());
        // Compares text, order and number of lines at once, so a line that is missing, repeated or
        // moved fails. The boot's logged duration is part of this and must come out the same too.
        EXPECT_EQ(lines, firstBoot);
        EXPECT_EQ(OpenCount(player, "BootScene"), 1);
        EXPECT_EQ(OpenCount(player, "GameScene"), 1);
        EXPECT_EQ(OpenCount(player, "LoadingScene"), 0);
        // Looked up through the project context found before the first restart, which must
        // therefore still serve the restarted application.
        EXPECT_NE(project->SceneContexts()->Find("Game"), nullptr);
        // The list of loads keeps growing across restarts: 3 after the first boot, 3 * 2 = 6 after
        // round 1 and 3 * 3 = 9 after round 2.
        EXPECT_EQ(static_cast<int>(engine::Addressables::Main()->SceneLoads().size()), sceneLoadsPerBoot * (round + 1));
        EXPECT_EQ(log.Count(engine::LogType::Warning), 0u);
        EXPECT_EQ(log.Count(engine::LogType::Error), 0u);
        EXPECT_EQ(log.Count(engine::LogType::Exception), 0u);
    }
}
