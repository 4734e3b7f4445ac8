// The player's progress in the application: saved through the user data and read back by the next
// start; --level plays a level without touching the stored one; the trace names the level played.
#include "app/Application.h"
#include "engine/core/Player.h"
#include "engine/di/ProjectContext.h"
#include "engine/log/Log.h"
#include "engine/render/Sprite.h"
#include "game/screens/Sprites/ISpritesService.h"
#include "game/services/Player/IUserService.h"
#include "game/services/Powerup/IPowerupService.h"
#include "tests/support/ConsentAnswers.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

using namespace Tumblewick;

namespace {

const std::string kContent = std::string(TW_SOURCE_DIR) + "/content";

// Keeps a booted application together with its project container. Members are destroyed in reverse
// order, so this reference to the container is dropped before the application goes.
struct Started {
    std::unique_ptr<App::Application> App;
    std::shared_ptr<engine::di::Container> Container;
};

// Runs 60 frames before handing out the container, so the services a test resolves have had time
// to load the saved data. The container is filled in last because it is found through the
// application's player. Calling this again with the same folder acts as the next start of the
// program.
Started Boot(const std::filesystem::path& saveDir) {
    App::Options options;
    options.ContentDir = kContent;
    options.SaveDir = saveDir.string();
    tests::AnswerConsent(options.SaveDir);
    Started started{std::make_unique<App::Application>(options), nullptr};
    started.App->GetPlayer().RunFrames(60);
    started.Container = engine::di::ProjectContext::Find(started.App->GetPlayer())->GetContainer();
    return started;
}

// A file that cannot be opened gives an empty text, so a missing save shows up as a failed search
// in the caller.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The trace's first line is its header with seed, level and content folder, which is what the
// tests compare.
std::string FirstLine(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

} // namespace

TEST(AppProgress, WhatThePlayerWinsIsSavedAndReadBackByTheNextStart) {
    tests::TempDir folder;
    engine::LogCapture log;
    {
        // The inner scope destroys the first application before the save is read, so the file and
        // the second boot show what was really stored and not what is still in memory.
        auto first = Boot(folder.Path);
        auto user = first.Container->Resolve<Player::IUserService>();
        EXPECT_EQ(user->GetCurrentLevel(), 1);
        user->UpdateAmountSoftCurrency(180);
        // Moves the player from level 1 to 2, which unlocks the rocket. It has to come before the
        // upgrade check below.
        user->IncrementCurrentLevel();
        auto powerups = first.Container->Resolve<Powerup::IPowerupService>();
        auto rocket = powerups->GetPowerup("rocket");
        ASSERT_NE(rocket, nullptr);
        EXPECT_TRUE(powerups->CanUpgradePowerup(*rocket)) << "unlocked at level 2, 100 coins";
        EXPECT_TRUE(powerups->UpgradePowerup(*rocket));
        // The last built-in level: a further win leaves the player on it.
        user->IncrementCurrentLevel();
        EXPECT_EQ(user->GetCurrentLevel(), 2);
    }
    const std::string file = ReadFile(folder.Path / "player.json");
    // The power-up is stored as a JSON text inside a JSON string, hence the escaped quotes around
    // Level.
    EXPECT_NE(file.find(R"("powerup_vo_rocket": "{\"Level\":2}")"), std::string::npos) << file;
    {
        auto second = Boot(folder.Path);
        auto user = second.Container->Resolve<Player::IUserService>();
        EXPECT_EQ(user->GetCurrentLevel(), 2);
        // 180 coins won less the 100 paid for the rocket's upgrade leaves 80.
        EXPECT_EQ(user->GetAmountSoftCurrency(), 80);
        EXPECT_EQ(second.Container->Resolve<Powerup::IPowerupService>()->GetPowerup("rocket")->PowerupVo->Level, 2);
        // The built-in sprite mapping and its sprites.
        auto sprites = second.Container->Resolve<Sprites::ISpritesService>();
        for (const char* key : {"gloves_big", "rocket_big"}) {
            auto sprite = sprites->GetMappedSprite(key);
            // The sprite's task must already be complete when returned, since no frame runs
            // between asking for it and reading its result.
            ASSERT_TRUE(sprite.IsCompletedSuccessfully()) << key;
            EXPECT_FALSE(sprite.Result()->Glyph().empty()) << key;
        }
    }
    EXPECT_EQ(log.Count(engine::LogType::Error), 0u);
    EXPECT_EQ(log.Count(engine::LogType::Exception), 0u);
    EXPECT_EQ(log.Count(engine::LogType::Warning), 0u);
}

// --level plays that level from memory; the stored level is what the trace names without it.
TEST(AppProgress, LevelFromTheCommandLineLeavesTheStoredLevelAlone) {
    tests::TempDir folder;
    const auto trace = folder.Path / "trace.jsonl";
    tests::AnswerConsent(folder.Path / "save");
    // Unlike a fresh start, each call works on the same save folder, so stored progress carries
    // over from one run to the next. The trace path is shared as well, so its first line describes
    // the latest run.
    auto run = [&](std::vector<std::string> extra) {
        std::vector<std::string> args{"--content", kContent, "--save-dir", (folder.Path / "save").string(), "--script",
                                      kContent + "/Scripts/Level1NoInput.json", "--trace", trace.string(), "--frames", "2000"};
        args.insert(args.end(), extra.begin(), extra.end());
        engine::LogCapture log;
        return App::Run(args);
    };
    // Plays level 2 from a save that has no progress yet. The trace must name level 2 while no
    // player.json appears.
    ASSERT_EQ(run({"--level", "2"}), 0);
    EXPECT_EQ(FirstLine(trace), R"({"Seed":1,"Level":2,"Content":")" + kContent + R"("})");
    EXPECT_FALSE(std::filesystem::exists(folder.Path / "save/player.json")) << "nothing stored";
    {
        // Boots without a level option to prove the stored level is still 1, then raises it to 2.
        // The scope closes this application before the next run opens the same save.
        auto started = Boot(folder.Path / "save");
        auto user = started.Container->Resolve<Player::IUserService>();
        EXPECT_EQ(user->GetCurrentLevel(), 1);
        user->IncrementCurrentLevel();
    }
    // Now the stored level is 2 and the command line asks for 1. The trace must say 1 and the save
    // must still say 2, so the two values cannot be confused.
    ASSERT_EQ(run({"--level", "1"}), 0);
    EXPECT_EQ(FirstLine(trace), R"({"Seed":1,"Level":1,"Content":")" + kContent + R"("})");
    EXPECT_NE(ReadFile(folder.Path / "save/player.json").find(R"("current_level": 2)"), std::string::npos);
    ASSERT_EQ(run({}), 0);
    EXPECT_EQ(FirstLine(trace), R"({"Seed":1,"Level":2,"Content":")" + kContent + R"("})") << "the stored level, read after it loaded";
}
