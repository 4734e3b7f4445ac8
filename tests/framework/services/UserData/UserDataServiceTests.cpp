/*
 * Runs the user data service against real save files in temporary folders, covering normal use as
 * well as damaged, blocked and interrupted saves. Most tests take one path: a service is built and
 * loaded, setters change its model in memory, a save writes player.json, and another service on
 * the same folder shows what reached the disk. Within a fixture test the services share one event
 * bus, which carries counter updates out and sign-ins in. The crash test uses no service in its
 * own process; it kills a saving child and reads the file through the save file class.
 */
#include "UserDataTestSupport.h"

#include "engine/log/Log.h"
#include "framework/services/Authentication/Events/SignInEvent.h"
#include "framework/services/UserData/Actions/LoadLocalUserDataBootAction.h"
#include "framework/services/UserData/Events/CounterUpdatedEvent.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <functional>
#include <random>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Hearthkit;
using UserData::Events::CounterUpdatedEvent;

namespace {

// Keeps each event as "content/key=value" in order of arrival, so one vector comparison checks
// values, order and repeats together.
class CounterProbe : public EventBus::IEventListener<CounterUpdatedEvent> {
public:
    engine::Task<> OnEvent(CounterUpdatedEvent e) override {
        Seen.push_back(e.ContentId + "/" + e.Key + "=" + std::to_string(e.Value));
        return engine::Task<>::Completed();
    }
    std::vector<std::string> Seen;
};

struct UserDataTest : ::testing::Test {
    // Bus has a default member initialiser and therefore already exists when this body runs.
    UserDataTest() { Logger::HKLogger::SetSettings(std::make_shared<Logger::LoggerSettings>(), Bus); }
    ~UserDataTest() override { Logger::HKLogger::SetSettings(nullptr, nullptr); }

    // Each call builds a new service on the same folder, so a second call acts as a restart that
    // knows only what was saved.
    std::shared_ptr<UserData::UserDataService> Start() {
        auto service = tests::MakeUserDataService(Dir.Path, Bus);
        auto loaded = UserData::Actions::LoadLocalUserDataBootAction(service).Execute();
        // EXPECT rather than ASSERT, because the fatal form needs a function returning void.
        EXPECT_TRUE(loaded.IsCompleted() && !loaded.IsFaulted());
        return service;
    }
    // A failed ASSERT leaves only this function; the calling test carries on.
    static void Saved(UserData::UserDataService& service) {
        auto saving = service.SaveLocalUserData();
        ASSERT_TRUE(saving.IsCompleted());
        ASSERT_FALSE(saving.IsFaulted());
    }

    engine::testing::TaskTestContext Tasks;
    std::shared_ptr<EventBus::EventBus> Bus = std::make_shared<EventBus::EventBus>();
    tests::TempDir Dir;
};

} // namespace

TEST_F(UserDataTest, AFirstStartHasAnEmptyModelAndReadsNeverCreateContents) {
    auto service = Start();
    EXPECT_EQ(service->GetUserId(), "");
    EXPECT_EQ(service->GetCounter("main_game", "coins", 0), 0);
    EXPECT_TRUE(service->GetFlag("other", "f", true));
    Saved(*service);
    // Had the read of the flag created the "other" content, this save would have written it out.
    EXPECT_EQ(Dir.Read("player.json").find("other"), std::string::npos);
}

TEST_F(UserDataTest, EveryWriteIsAnnouncedAlsoWhenTheValueIsUnchangedAndSurvivesARestart) {
    auto probe = std::make_shared<CounterProbe>();
    Bus->AddListener<CounterUpdatedEvent>(probe);
    auto service = Start();
    service->SetCounter("main_game", "coins", 5);
    // Writes the same value again on purpose: the probe has to see two events, not one.
    service->SetCounter("main_game", "coins", 5);
    service->SetData("main_game", "powerup_vo_rocket", R"({"Level":2})");
    service->SetFlag("main_game", "sfx_enabled", false);
    // 1LL << 40 is 1099511627776; cut to 32 bits it would become 0, so this checks that timers
    // keep their full width.
    service->SetTimer("main_game", "t", 1LL << 40);
    // The data, flag and timer writes add nothing here, since only counters raise this event.
    EXPECT_EQ(probe->Seen, (std::vector<std::string>{"main_game/coins=5", "main_game/coins=5"}));
    Saved(*service);

    auto again = Start();
    EXPECT_EQ(again->GetCounter("main_game", "coins", 0), 5);
    EXPECT_EQ(again->GetData("main_game", "powerup_vo_rocket", ""), R"({"Level":2})");
    EXPECT_FALSE(again->GetFlag("main_game", "sfx_enabled", true));
    EXPECT_EQ(again->GetTimer("main_game", "t", 0), 1LL << 40);
}

TEST_F(UserDataTest, TheSignedInIdReachesTheFileOnlyWithTheNextSave) {
    auto service = Start();
    auto dispatch = Bus->Dispatch(Authentication::Events::SignInEvent("device-1"));
    EXPECT_EQ(service->GetUserId(), "device-1");
    // The sign-in changed the model in memory only, and this test has not saved yet.
    EXPECT_FALSE(Dir.Exists("player.json"));
    Saved(*service);
    EXPECT_NE(Dir.Read("player.json").find("\"UserId\": \"device-1\""), std::string::npos);
    service->Dispose();
    // After Dispose the service no longer follows the bus, so the second sign-in leaves its id
    // alone.
    auto later = Bus->Dispatch(Authentication::Events::SignInEvent("device-2"));
    EXPECT_EQ(service->GetUserId(), "device-1");
}

TEST_F(UserDataTest, BeforeTheLoadReadsWarnWritesStayInMemoryAndASaveNeverTouchesTheFile) {
    Dir.Write("player.json", R"({"Data": {"UserId": "kept", "Contents": {"main_game": {"Counters": {"coins": 900}}}}})");
    const std::string before = Dir.Read("player.json");
    auto service = tests::MakeUserDataService(Dir.Path, Bus);
    engine::LogCapture log;
    // The file holds 900, but nothing has been loaded, so the caller's default comes back.
    EXPECT_EQ(service->GetCounter("main_game", "coins", 1), 1);
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "before it was loaded"));
    service->SetCounter("main_game", "coins", 2);
    EXPECT_EQ(service->GetCounter("main_game", "coins", 1), 2);
    // The save completes without a fault although it writes nothing. Writing the unloaded model
    // would replace the stored 900 coins with 2.
    Saved(*service);
    EXPECT_EQ(Dir.Read("player.json"), before);
    auto loaded = service->LoadLocalUserData();
    EXPECT_EQ(service->GetCounter("main_game", "coins", 0), 900); // the stored progress wins
}

TEST_F(UserDataTest, WithoutLocalStorageOrAdapterTheLoadOnlyWarnsOrDoesNothing) {
    engine::LogCapture log;
    // The last argument leaves the adapter null, which the load answers with a warning and a
    // successful task.
    auto noAdapter = tests::MakeUserDataService(Dir.Path, Bus, UserData::UserDataSettings::Mode::OnlyLocal, false);
    auto loaded = noAdapter->LoadLocalUserData();
    EXPECT_TRUE(loaded.IsCompleted() && !loaded.IsFaulted());
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "Trying to load local user, but no adapter was set."));
    auto remoteOnly = tests::MakeUserDataService(Dir.Path, Bus, UserData::UserDataSettings::Mode::OnlyRemote);
    auto nothing = remoteOnly->LoadLocalUserData();
    remoteOnly->SetCounter("c", "k", 1);
    // In remote-only mode the local save also succeeds as a no-op, so no file appears.
    Saved(*remoteOnly);
    EXPECT_FALSE(Dir.Exists("player.json"));
}

// The boot step never fails on a damaged save: the game always starts. A save that cannot be
// opened or is not a regular file is damaged too.
TEST_F(UserDataTest, ADamagedSaveStillBootsFromTheBackupOrFromEmpty) {
    namespace fs = std::filesystem;
    struct Case {
        const char* Name;
        std::function<void(const fs::path&)> Make;
        // Marks a row that relies on file permissions, which do not stop root from reading.
        bool NeedsNonRoot = false;
    };
    // Each row puts one kind of damage at the path of player.json. The FIFO has no writer, so a
    // plain blocking open for reading would hang there, and the self-link can never be resolved.
    const std::vector<Case> cases = {
        {"truncated", [](const fs::path& p) { std::ofstream(p) << R"({"Data": {"UserId": "x", "Contents": {"main_g)"; }},
        {"a folder", [](const fs::path& p) { fs::create_directory(p); }},
        {"a FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
        {"a link to itself", [](const fs::path& p) { fs::create_symlink(p.filename(), p); }},
        {"unreadable by its mode",
         [](const fs::path& p) {
             std::ofstream(p) << R"({"Data": {"UserId": "x"}})";
             fs::permissions(p, fs::perms::none);
         },
         true},
        {"followed by a NUL byte and garbage",
         [](const fs::path& p) {
             // The part before the NUL is a complete document, so a reader that stopped at the NUL
             // would take the file for a good one. Binary mode keeps the bytes as written.
             std::ofstream(p, std::ios::binary) << R"({"Data": {"UserId": "x", "Contents": {}}})" << '\0' << "\xff{garbage";
         }},
    };
    for (const auto& c : cases) {
        if (c.NeedsNonRoot && ::geteuid() == 0) {
            std::printf("[ SKIPPED  ] row '%s': root opens a file whatever its mode\n", c.Name);
            continue;
        }
        for (bool withBackup : {true, false}) {
            SCOPED_TRACE(std::string(c.Name) + (withBackup ? " with backup" : " without backup"));
            // A fresh folder for each combination keeps the repaired file and any backup out of
            // the next one.
            tests::TempDir dir;
            c.Make(dir / "player.json");
            if (withBackup) dir.Write("player.json.bak", R"({"Data": {"UserId": "x", "Contents": {"main_game": {"Counters": {"coins": 3}}}}})");
            engine::LogCapture log;
            auto service = tests::MakeUserDataService(dir.Path, Bus);
            auto loaded = UserData::Actions::LoadLocalUserDataBootAction(service).Execute();
            ASSERT_TRUE(loaded.IsCompleted());
            EXPECT_FALSE(loaded.IsFaulted());
            // The backup holds 3 coins; without it the service starts empty and the default 0
            // comes back.
            EXPECT_EQ(service->GetCounter("main_game", "coins", 0), withBackup ? 3 : 0);
            // The damage is logged as an error even when the backup saves the day.
            EXPECT_TRUE(log.Contains(engine::LogType::Error, "player.json"));
            // The next save writes a good file in its place.
            service->SetCounter("main_game", "coins", 4);
            Saved(*service);
            // symlink_status does not follow links, so a link left at this name would be seen as a
            // link.
            EXPECT_EQ(fs::symlink_status(dir / "player.json").type(), fs::file_type::regular);
            auto again = tests::MakeUserDataService(dir.Path, Bus);
            EXPECT_TRUE(again->LoadLocalUserData().IsCompletedSuccessfully());
            EXPECT_EQ(again->GetCounter("main_game", "coins", 0), 4);
        }
    }
}

TEST_F(UserDataTest, ASaveNeverGoesThroughALinkAtTheTemporaryName) {
    tests::TempDir elsewhere;
    elsewhere.Write("victim", "precious");
    // The link sits at the name a save uses for its temporary file. Writing through it would
    // overwrite the victim, which lives in another folder.
    std::filesystem::create_symlink(elsewhere / "victim", Dir / "player.json.tmp");
    auto service = Start();
    service->SetCounter("main_game", "coins", 5);
    Saved(*service);
    // The second save checks that the first one left the temporary name usable.
    service->SetCounter("main_game", "coins", 6);
    Saved(*service);
    EXPECT_EQ(elsewhere.Read("victim"), "precious");
    EXPECT_EQ(std::filesystem::symlink_status(Dir / "player.json").type(), std::filesystem::file_type::regular);
    EXPECT_EQ(Start()->GetCounter("main_game", "coins", 0), 6);
}

TEST_F(UserDataTest, AFailedSaveFailsItsTaskLeavesTheOldFileAndTheDataUsable) {
    auto service = Start();
    service->SetCounter("main_game", "coins", 1);
    Saved(*service);
    const std::string before = Dir.Read("player.json");
    service->SetCounter("main_game", "coins", 2);
    {
        // Writing is blocked only while this object lives. The closing brace ends that, and the
        // save further down can succeed.
        tests::WritesBlocked blocked(Dir);
        auto saving = service->SaveLocalUserData();
        ASSERT_TRUE(saving.IsCompleted());
        EXPECT_TRUE(saving.IsFaulted());
        EXPECT_THROW(std::rethrow_exception(saving.Exception()), engine::storage::SaveFileWriteError);
    }
    EXPECT_EQ(Dir.Read("player.json"), before);
    // The failed save does not roll the model back: memory keeps 2 while the file still holds 1,
    // so a retry needs no new write.
    EXPECT_EQ(service->GetCounter("main_game", "coins", 0), 2);
    Saved(*service);
    EXPECT_EQ(Start()->GetCounter("main_game", "coins", 0), 2);
}

// A child saves in a loop and is killed at random moments: the file on disk is always a good save.
TEST(UserDataCrash, KillingTheProcessInTheMiddleOfSavesNeverLeavesABrokenFile) {
    tests::TempDir dir;
    // The fixed seed repeats the same series of delays on every run.
    std::mt19937 random(12345);
    // All rounds share one folder, so a later child starts from the file that the previous kill
    // left behind.
    for (int round = 0; round < 12; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child replaces itself with the helper at once. If that fails, _exit ends it without
        // running the exit handlers copied from the test process.
        if (child == 0) {
            ::execl(TW_SAVE_LOOP_HELPER, TW_SAVE_LOOP_HELPER, dir.Path.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        // Wait until the child has saved at least once, then kill it after a random short while.
        for (int i = 0; i < 2000 && !dir.Exists("player.json"); ++i) ::usleep(1000);
        ::usleep(std::uniform_int_distribution<int>(0, 20000)(random));
        ::kill(child, SIGKILL);
        // Waiting for the child ensures that it no longer writes when the file is opened below.
        int status = 0;
        ::waitpid(child, &status, 0);
        // The child must have died from the signal. An exit status of 127 here would mean that the
        // helper could not be started.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the helper exited by itself with " << WEXITSTATUS(status);

        engine::LogCapture log;
        engine::storage::SaveFile file(dir.Path, "player");
        // The null default makes an absent "Data" entry visible instead of hiding it behind an
        // empty model.
        auto model = file.Load<std::shared_ptr<UserData::UserDataModel>>("Data", nullptr);
        ASSERT_NE(model, nullptr) << "round " << round;
        // A damaged save is logged as an error, so a count of zero shows that the file itself was
        // good.
        EXPECT_EQ(log.Count(engine::LogType::Error), 0u) << "round " << round;
        const auto* content = model->Contents.Find("main_game");
        ASSERT_NE(content, nullptr);
        // The helper writes a counter and its copy in the same save; a torn file would split them.
        EXPECT_EQ(content->Counters.At("saves"), content->Counters.At("saves_copy"));
        // The temporary of the interrupted write is gone once the file has been opened again.
        for (const auto& entry : std::filesystem::directory_iterator(dir.Path))
            EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << "round " << round;
    }
}
