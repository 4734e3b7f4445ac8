/*
 * Exercises PreferenceStore on real files in temporary folders, then the device id that SystemInfo
 * keeps through PlayerPrefs. What was saved is checked by opening a new store on the same folder,
 * so the answer comes from disk and not from memory. Damaged files are put in place before the
 * store is opened, and a LogCapture collects the errors or warnings that must result. PlayerPrefs
 * holds one store for the whole process, so the SystemInfo tests install their own and clear it at
 * the end.
 */
#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/SystemInfo.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>

using engine::prefs::PlayerPrefs;
using engine::prefs::PreferenceStore;

TEST(PreferenceStore, KeepsValuesInItsFileAndAnswersTheDefaultForAWrongKind) {
    tests::TempDir dir;
    {
        // The inner scope ends this store before the next one opens the folder.
        PreferenceStore store(dir.Path);
        store.SetInt("QualitySettings", 2);
        store.SetFloat("Volume", 0.5f);
        store.SetString("TOS_AND_PP_ACCEPTED", "yes");
        store.SetInt("Deleted", 1);
        store.DeleteKey("Deleted");
    }
    PreferenceStore store(dir.Path);
    EXPECT_EQ(store.GetInt("QualitySettings"), 2);
    EXPECT_EQ(store.GetFloat("Volume"), 0.5f);
    EXPECT_EQ(store.GetString("TOS_AND_PP_ACCEPTED"), "yes");
    EXPECT_FALSE(store.HasKey("Deleted"));
    // A value of another kind counts as absent and the caller's default is returned. Nothing is
    // converted: the stored int 2 read as a float gives 9, not 2.
    EXPECT_EQ(store.GetInt("TOS_AND_PP_ACCEPTED", -1), -1);
    EXPECT_EQ(store.GetString("QualitySettings", "none"), "none");
    EXPECT_EQ(store.GetFloat("QualitySettings", 9.f), 9.f);
    EXPECT_TRUE(dir.Exists("prefs.json.bak"));
}

TEST(PreferenceStore, AFailedWriteKeepsTheValueInMemoryAndLogsAnError) {
    tests::TempDir dir;
    PreferenceStore store(dir.Path);
    engine::LogCapture log;
    {
        // Writes fail just while this object lives. The value is set inside that time and read
        // after it.
        tests::WritesBlocked blocked(dir);
        store.SetInt("DebugEnabled", 1);
    }
    EXPECT_EQ(store.GetInt("DebugEnabled"), 1);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "Preferences were not saved"));
}

// A preference file that cannot be opened or is not a regular file is damaged like any other: an
// Error names it, the backup serves, else the defaults, and the store goes on working.
TEST(PreferenceStore, AFileThatCannotBeOpenedIsDamagedAndTheBackupOrTheDefaultsServe) {
    namespace fs = std::filesystem;
    // Make puts the damaged file at the given path. NeedsNonRoot marks a row that relies on file
    // permissions, which do not stop root from reading.
    struct Case {
        const char* Name;
        std::function<void(const fs::path&)> Make;
        bool NeedsNonRoot = false;
    };
    const std::vector<Case> cases = {
        {"a folder", [](const fs::path& p) { fs::create_directory(p); }},
        {"a link to /dev/null", [](const fs::path& p) { fs::create_symlink("/dev/null", p); }},
        {"a link to itself", [](const fs::path& p) { fs::create_symlink(p.filename(), p); }},
        {"unreadable by its mode",
         [](const fs::path& p) {
             // The temporary stream closes at the end of this statement, so the content is on disk
             // before the permissions are taken away.
             std::ofstream(p) << R"({"QualitySettings": 2})";
             fs::permissions(p, fs::perms::none);
         },
         true},
        {"followed by a NUL byte and garbage",
         [](const fs::path& p) { std::ofstream(p, std::ios::binary) << std::string("{\"QualitySettings\": 2}\0{garbage", 32); }},
    };
    for (const auto& c : cases) {
        if (c.NeedsNonRoot && ::geteuid() == 0) {
            std::printf("[ SKIPPED  ] row '%s': root opens a file whatever its mode\n", c.Name);
            continue;
        }
        for (bool withBackup : {true, false}) {
            SCOPED_TRACE(std::string(c.Name) + (withBackup ? " with backup" : " without backup"));
            tests::TempDir dir;
            c.Make(dir / "prefs.json");
            if (withBackup) dir.Write("prefs.json.bak", R"({"QualitySettings": 1})");
            // Has to exist before the store is opened, or an Error logged while loading would be
            // missed.
            engine::LogCapture log;
            PreferenceStore store(dir.Path);
            // The backup holds 1. Without it the key is unknown and the default of -1 comes back.
            EXPECT_EQ(store.GetInt("QualitySettings", -1), withBackup ? 1 : -1);
            EXPECT_TRUE(log.Contains(engine::LogType::Error, "prefs.json"));
            store.SetInt("Volume", 3);
            // Looks at the name itself without following a link, so a link left in place would
            // fail. Saving must have put a regular file where the folder or link was.
            EXPECT_EQ(fs::symlink_status(dir / "prefs.json").type(), fs::file_type::regular);
            EXPECT_EQ(PreferenceStore(dir.Path).GetInt("Volume"), 3);
        }
    }
}

TEST(PreferenceStore, AWriteNeverGoesThroughALinkAtTheTemporaryName) {
    tests::TempDir dir, elsewhere;
    elsewhere.Write("victim", "precious");
    // Plants a link at the temporary name. A save that opened this name in the usual way would
    // follow it and overwrite the other folder's file.
    std::filesystem::create_symlink(elsewhere / "victim", dir / "prefs.json.tmp");
    {
        PreferenceStore store(dir.Path);
        store.SetInt("QualitySettings", 2);
        // A second save checks that writing still works once the first has dealt with the link.
        store.SetInt("QualitySettings", 1);
    }
    EXPECT_EQ(elsewhere.Read("victim"), "precious");
    EXPECT_EQ(std::filesystem::symlink_status(dir / "prefs.json").type(), std::filesystem::file_type::regular);
    EXPECT_EQ(PreferenceStore(dir.Path).GetInt("QualitySettings"), 1);
}

TEST(SystemInfo, TheDeviceIdIsMadeOnceAndKeptInThePreferenceStore) {
    tests::TempDir dir;
    PlayerPrefs::SetStore(std::make_shared<PreferenceStore>(dir.Path));
    const std::string id = engine::SystemInfo::DeviceUniqueIdentifier();
    // The id is 32 lower-case hexadecimal digits, the same form the next test requires of a stored
    // one.
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(engine::SystemInfo::DeviceUniqueIdentifier(), id);
    // A new start on the same folder: the same id.
    PlayerPrefs::SetStore(std::make_shared<PreferenceStore>(dir.Path));
    // The new store knows just what is on disk, so an equal id proves that it was saved when it
    // was made.
    EXPECT_EQ(engine::SystemInfo::DeviceUniqueIdentifier(), id);
    // Another device (folder): another id.
    tests::TempDir other;
    PlayerPrefs::SetStore(std::make_shared<PreferenceStore>(other.Path));
    EXPECT_NE(engine::SystemInfo::DeviceUniqueIdentifier(), id);
    // Lets go of the store so that later code in the process does not use a folder that is about
    // to be removed.
    PlayerPrefs::SetStore(nullptr);
}

// A stored id that cannot serve is replaced, with a Warning: the sign-in id changes with it.
TEST(SystemInfo, AStoredDeviceIdOfTheWrongTypeOrFormIsRenewedWithAWarning) {
    const std::string good = "0123456789abcdef0123456789abcdef";
    struct Case {
        const char* Name;
        std::string Stored; // the JSON of the stored value; empty: no value stored
        bool Renewed;
    };
    const std::vector<Case> cases = {
        {"none stored (a first start)", "", true},
        {"a good id", "\"" + good + "\"", false},
        {"a number", "12345", true},
        {"null", "null", true},
        {"an object", R"({"id": "x"})", true},
        {"an empty text", "\"\"", true},
        {"too short", "\"0123456789abcdef\"", true},
        {"upper case", "\"0123456789ABCDEF0123456789ABCDEF\"", true},
        {"not hexadecimal", "\"0123456789abcdefg123456789abcdef\"", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        tests::TempDir dir;
        // Stored is pasted in as raw JSON, which is why the text rows carry their own quotes. An
        // empty one writes no file at all, as on a first start.
        if (!c.Stored.empty()) dir.Write("prefs.json", std::string("{\"") + engine::SystemInfo::DeviceIdPreferenceKey + "\": " + c.Stored + "}");
        PlayerPrefs::SetStore(std::make_shared<PreferenceStore>(dir.Path));
        // Set up before the id is first asked for, since that call is what logs the warning.
        engine::LogCapture log;
        const std::string id = engine::SystemInfo::DeviceUniqueIdentifier();
        // The id equals the stored one exactly when the row does not expect a renewal.
        EXPECT_EQ(id == good, !c.Renewed);
        EXPECT_EQ(id.size(), 32u);
        const bool warned = log.Contains(engine::LogType::Warning, "device id");
        EXPECT_EQ(warned, c.Renewed && !c.Stored.empty()); // a first start makes its id silently
        EXPECT_EQ(engine::SystemInfo::DeviceUniqueIdentifier(), id);
        EXPECT_EQ(log.Count(engine::LogType::Warning), warned ? 1u : 0u); // once, then the new id serves
    }
    PlayerPrefs::SetStore(nullptr);
}
