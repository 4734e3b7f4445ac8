// Two starts of the application on one save folder: the second reads back what the first saved.
#include "app/Application.h"
#include "engine/core/Player.h"
#include "engine/di/ProjectContext.h"
#include "engine/log/Log.h"
#include "framework/services/Localization/ILocalizationService.h"
#include "framework/services/TitleData/ITitleDataService.h"
#include "framework/services/UserData/IUserDataService.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace Tumblewick::App;
using Hearthkit::UserData::IUserDataService;

namespace {

struct Started {
    std::unique_ptr<Application> App;
    std::shared_ptr<engine::di::Container> Container;
};

Started Boot(const std::filesystem::path& saveDir) {
    Options options;
    options.ContentDir = std::string(TW_SOURCE_DIR) + "/content";
    options.SaveDir = saveDir.string();
    Started started{std::make_unique<Application>(options), nullptr};
    started.App->GetPlayer().RunFrames(60);
    started.Container = engine::di::ProjectContext::Find(started.App->GetPlayer())->GetContainer();
    return started;
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

TEST(AppSaveBoot, ASecondStartReadsBackWhatTheFirstSaved) {
    tests::TempDir folder;
    const auto saveDir = folder.Path;
    engine::LogCapture log;
    std::string firstUserId;
    {
        auto first = Boot(saveDir);
        auto userData = first.Container->Resolve<IUserDataService>();
        firstUserId = userData->GetUserId();
        EXPECT_EQ(firstUserId.size(), 32u); // the device id, signed in at boot
        EXPECT_EQ(userData->GetCounter("main_game", "coins", -1), -1);
        userData->SetCounter("main_game", "coins", 42);
        userData->SetFlag("main_game", "music_enabled", false);
        auto saved = userData->SaveLocalUserData();
        ASSERT_TRUE(saved.IsCompleted() && !saved.IsFaulted());

        // The built-in title data and term tables are loaded at boot.
        auto titleData = first.Container->Resolve<Hearthkit::TitleData::ITitleDataService>();
        EXPECT_EQ(titleData->GetFromTitleData("LevelModel"), "{\"AmountLevels\":20}");
        auto localization = first.Container->Resolve<Hearthkit::Localization::ILocalizationService>();
        EXPECT_EQ(localization->GetCurrentLanguage(), "English");
        EXPECT_EQ(localization->GetTranslation("level_won_number"), "Level {0}");
    }
    const std::string file = ReadFile(saveDir / "player.json");
    EXPECT_NE(file.find("\"UserId\": \"" + firstUserId + "\""), std::string::npos) << file;
    {
        auto second = Boot(saveDir);
        auto userData = second.Container->Resolve<IUserDataService>();
        EXPECT_EQ(userData->GetUserId(), firstUserId); // same device, same id
        EXPECT_EQ(userData->GetCounter("main_game", "coins", 0), 42);
        EXPECT_FALSE(userData->GetFlag("main_game", "music_enabled", true));
    }
    EXPECT_EQ(log.Count(engine::LogType::Error), 0u);
    EXPECT_EQ(log.Count(engine::LogType::Exception), 0u);
}
