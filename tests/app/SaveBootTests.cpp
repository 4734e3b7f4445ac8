// Two starts of the application on one save folder: the second reads back what the first saved.
#include "app/Application.h"
#include "engine/core/Player.h"
#include "engine/di/ProjectContext.h"
#include "engine/log/Log.h"
#include "framework/services/Localization/ILocalizationService.h"
#include "framework/services/TitleData/ITitleDataService.h"
#include "framework/services/UserData/IUserDataService.h"
#include "tests/support/ConsentAnswers.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <optional>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

using namespace Tumblewick::App;
using Hearthkit::UserData::IUserDataService;

namespace {

// App owns the running application. Container is declared after it, so it is released first when a
// Started goes out of scope.
struct Started {
    std::unique_ptr<Application> App;
    std::shared_ptr<engine::di::Container> Container;
};

// Starts the shipped content on the given save folder and runs it for 60 frames, so that sign-in
// and loading are over when the caller gets the container. An exception from the start passes
// through to the caller.
Started Boot(const std::filesystem::path& saveDir) {
    Options options;
    options.ContentDir = std::string(TW_SOURCE_DIR) + "/content";
    options.SaveDir = saveDir.string();
    tests::AnswerConsent(options.SaveDir);
    Started started{std::make_unique<Application>(options), nullptr};
    started.App->GetPlayer().RunFrames(60);
    started.Container = engine::di::ProjectContext::Find(started.App->GetPlayer())->GetContainer();
    return started;
}

// Reads the whole file at once; a file that cannot be opened gives an empty string rather than an
// error.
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
    // Spans both starts, so the checks at the end cover an error from either of them.
    engine::LogCapture log;
    std::string firstUserId;
    {
        // The block makes sure the first application is gone before the file is read and the
        // second one starts.
        auto first = Boot(saveDir);
        auto userData = first.Container->Resolve<IUserDataService>();
        firstUserId = userData->GetUserId();
        EXPECT_EQ(firstUserId.size(), 32u); // the device id, signed in at boot
        // The fallback of -1 comes back, which shows that the new save has no such counter yet.
        EXPECT_EQ(userData->GetCounter("main_game", "coins", -1), -1);
        userData->SetCounter("main_game", "coins", 42);
        userData->SetFlag("main_game", "music_enabled", false);
        auto saved = userData->SaveLocalUserData();
        // No frame runs after the call, so the save has to be finished by the time it returns.
        ASSERT_TRUE(saved.IsCompleted() && !saved.IsFaulted());

        // The built-in title data and term tables are loaded at boot.
        auto titleData = first.Container->Resolve<Hearthkit::TitleData::ITitleDataService>();
        EXPECT_EQ(titleData->GetFromTitleData("LevelModel"), "{\"AmountLevels\":2}");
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
        // The fallbacks here, 0 and true, differ from the saved 42 and false, so lost values could
        // not pass for loaded ones.
        EXPECT_EQ(userData->GetCounter("main_game", "coins", 0), 42);
        EXPECT_FALSE(userData->GetFlag("main_game", "music_enabled", true));
    }
    EXPECT_EQ(log.Count(engine::LogType::Error), 0u);
    EXPECT_EQ(log.Count(engine::LogType::Exception), 0u);
}

// A save that cannot be opened or is not a regular file is damaged like any other: the boot names it
// in an Error, takes its backup and reaches the game scene with the backup's values.
TEST(AppSaveBoot, ASaveThatCannotBeOpenedBootsToTheGameSceneWithTheBackupsValues) {
    namespace fs = std::filesystem;
    // Make puts the damaged thing at the path it is given, where nothing may exist any more.
    // NeedsNonRoot marks the rows that depend on file permissions.
    struct Case {
        const char* Name;
        const char* File;
        std::function<void(const fs::path&)> Make;
        bool NeedsNonRoot = false;
    };
    const auto folder = [](const fs::path& p) { fs::create_directory(p); };
    // The target is the bare file name, which is resolved in the link's own folder, so player.json
    // points to player.json and opening it fails.
    const auto selfLink = [](const fs::path& p) { fs::create_symlink(p.filename(), p); };
    // The text is valid JSON, so only the missing permissions can make this save fail.
    const auto unreadable = [](const fs::path& p) {
        std::ofstream(p) << "{}";
        fs::permissions(p, fs::perms::none);
    };
    const std::vector<Case> cases = {
        {"the player save is a folder", "player.json", folder},
        {"the player save is a FIFO", "player.json", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
        {"the player save is a link to itself", "player.json", selfLink},
        {"the player save is unreadable", "player.json", unreadable, true},
        {"the preferences are a folder", "prefs.json", folder},
        {"the preferences are a link to /dev/null", "prefs.json", [](const fs::path& p) { fs::create_symlink("/dev/null", p); }},
        {"the preferences are a link to themselves", "prefs.json", selfLink},
        {"the preferences are unreadable", "prefs.json", unreadable, true},
    };
    // One good start makes the saves that serve as backups: the coins and, in the preferences, the
    // device id that signs the player in.
    tests::TempDir made;
    std::string userId;
    {
        // Kept inside the block, so the good start has a capture of its own and each case below
        // begins with an empty one.
        engine::LogCapture log;
        auto first = Boot(made.Path);
        auto userData = first.Container->Resolve<IUserDataService>();
        userId = userData->GetUserId();
        userData->SetCounter("main_game", "coins", 42);
        ASSERT_TRUE(userData->SaveLocalUserData().IsCompletedSuccessfully());
    }
    for (const auto& c : cases) {
        // Only this row is passed over; GTEST_SKIP would leave the whole test and drop the rows
        // after it.
        if (c.NeedsNonRoot && ::geteuid() == 0) {
            std::printf("[ SKIPPED  ] row '%s': root opens a file whatever its mode\n", c.Name);
            continue;
        }
        SCOPED_TRACE(c.Name);
        tests::TempDir dir;
        // Both saves get a good copy and a good .bak, and then just one main file is damaged. The
        // other save stays intact, so a failure points at the damaged one.
        for (const char* name : {"player.json", "prefs.json"}) {
            fs::copy_file(made / name, dir / name);
            fs::copy_file(made / name, dir / (std::string(name) + ".bak"));
        }
        // Creating a folder, link or FIFO fails while the name is taken, so the good copy has to
        // go first.
        fs::remove(dir / c.File);
        c.Make(dir / c.File);
        engine::LogCapture log;
        // An optional lets the start happen inside the try block while its result stays alive for
        // the checks after it.
        std::optional<Started> started;
        try {
            started.emplace(Boot(dir.Path));
        } catch (const std::exception& e) {
            // A start that throws is recorded as a failure of this row, and the remaining rows
            // still run.
            ADD_FAILURE() << "the start failed: " << e.what();
            continue;
        }
        EXPECT_NE(started->App->GetPlayer().Scenes().GetSceneByName("GameScene"), nullptr);
        auto userData = started->Container->Resolve<IUserDataService>();
        // The coins live in player.json and the device id behind the user id in prefs.json, so
        // these two checks cover both files whichever one was damaged.
        EXPECT_EQ(userData->GetCounter("main_game", "coins", 0), 42);
        EXPECT_EQ(userData->GetUserId(), userId);
        // The full path has to be in the message, so that the log tells which of the two saves was
        // damaged.
        EXPECT_TRUE(log.Contains(engine::LogType::Error, (dir / c.File).string()));
        EXPECT_EQ(log.Count(engine::LogType::Exception), 0u);
    }
}
