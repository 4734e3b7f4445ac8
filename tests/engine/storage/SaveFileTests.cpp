/*
 * Checks a save kept as JSON in a folder, from plain use to damaged files and failed writes.
 * player.json is the current file and player.json.bak the last good one before it; Load takes the
 * first that reads properly, or else the caller's default. Save changes the values in memory, and
 * Flush writes them through a temporary file. Most tests lay out the folder by hand, open a
 * SaveFile on it, and then look at both the loaded values and the files left behind.
 */
#include "engine/log/Log.h"
#include "engine/storage/SaveFile.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>

using engine::OrderedMap;
using engine::storage::SaveFile;
using engine::storage::SaveFileWriteError;

namespace {

using Counters = OrderedMap<std::string, std::int32_t>;

// The coins tell where a loaded value came from: 7 is the current file, 5 the backup, and a
// "default" entry means that neither served.
const std::string kGood = R"({"Data": {"coins": 7, "level": 3}})";
const std::string kBackup = R"({"Data": {"coins": 5}})";

// Opens a new SaveFile on each call, so the answer comes from the disk and not from values another
// object still holds in memory.
Counters Load(const tests::TempDir& dir) {
    SaveFile file(dir.Path, "player");
    return file.Load<Counters>("Data", Counters{{"default", 1}});
}

} // namespace

TEST(SaveFile, SavesAndLoadsAValueAcrossObjectsAndAnswersTheDefaultWhenMissing) {
    tests::TempDir dir;
    {
        SaveFile file(dir.Path, "player");
        EXPECT_EQ(file.Load<std::string>("Data", "none"), "none");
        file.Save("Data", Counters{{"coins", 3}, {"level", 2}});
        file.Flush();
        // The second Flush turns the first file into the backup. Only that first version has a
        // level, which is how the check below recognizes it.
        file.Save("Data", Counters{{"coins", 4}});
        file.Flush();
    }
    EXPECT_EQ(Load(dir), (Counters{{"coins", 4}}));
    // The previous good file is the backup.
    EXPECT_NE(dir.Read("player.json.bak").find("\"level\": 2"), std::string::npos);
    EXPECT_FALSE(dir.Exists("player.json.tmp"));
}

TEST(SaveFile, RefusesNamesThatAreNotPlainFileNames) {
    tests::TempDir dir;
    // The name becomes part of a path, so separators of both kinds and ".." could lead out of the
    // folder. The empty name, a leading dot and control characters are refused as well.
    for (const char* name : {"", "../player", "a/b", "a\\b", "..", ".hidden", "x\ny"})
        EXPECT_THROW(SaveFile(dir.Path, name), engine::ArgumentException) << name;
}

// The peak resident memory of this process, in bytes.
std::size_t PeakMemory() {
    struct rusage usage {};
    ::getrusage(RUSAGE_SELF, &usage);
    // Linux reports ru_maxrss in kilobytes. It is a high-water mark that does not fall when memory
    // is freed.
    return static_cast<std::size_t>(usage.ru_maxrss) * 1024;
}

// A damaged file is moved aside and the backup (when there is one) serves; only then the default.
// Damage is anything that does not read as a save: bad text, but also a file that cannot be opened
// or is not a regular file, or one too large to read.
TEST(SaveFile, ADamagedFileIsMovedAsideAndTheBackupOrTheDefaultServes) {
    namespace fs = std::filesystem;
    struct Case {
        const char* Name;
        std::string Text;
        // Makes the file instead of writing Text.
        std::function<void(const fs::path&)> Make = nullptr;
        bool NeedsNonRoot = false;
        // Adds the check on memory use, which makes sense only for a file big enough to show up in
        // the peak.
        bool Large = false;
    };
    const std::vector<Case> cases = {
        {"truncated", kGood.substr(0, kGood.size() / 2)},
        {"garbage", "\x7f" "ELF\x01\x02 not json"},
        {"empty", ""},
        {"not an object", "[1, 2, 3]"},
        {"wrong shape of the value", R"({"Data": "coins"})"},
        {"number out of range", R"({"Data": {"coins": 99999999999}})"},
        {"too deep", std::string(500, '[') + std::string(500, ']')},
        {"followed by a NUL byte and garbage", kGood + std::string(1, '\0') + "\x01\xfe{garbage"},
        {"a folder", "", [](const fs::path& p) { fs::create_directory(p); }},
        {"a FIFO (opening it must not block)", "", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
        {"a link to /dev/null", "", [](const fs::path& p) { fs::create_symlink("/dev/null", p); }},
        {"a link to itself (cannot be opened, also by root)", "", [](const fs::path& p) { fs::create_symlink(p.filename(), p); }},
        {"a link to nothing", "", [](const fs::path& p) { fs::create_symlink("gone.json", p); }},
        {"unreadable by its mode", "",
         [](const fs::path& p) {
             // The content is good, so the mode alone makes this file count as damaged.
             std::ofstream(p) << kGood;
             fs::permissions(p, fs::perms::none);
         },
         true},
        {"too large (1 GB, sparse): refused by its size before it is read", "",
         [](const fs::path& p) {
             std::ofstream(p) << R"({"Data": {"coins": 1}})";
             // Extends the file to 2^30 bytes with a hole that reads as zeros, so the row needs
             // hardly any disk space.
             fs::resize_file(p, std::uintmax_t(1) << 30);
         },
         false, true},
    };
    for (const auto& c : cases) {
        if (c.NeedsNonRoot && ::geteuid() == 0) {
            std::printf("[ SKIPPED  ] row '%s': root opens a file whatever its mode\n", c.Name);
            continue;
        }
        // Each row runs in a fresh folder with and without a backup, which covers both steps of
        // the fallback.
        for (bool withBackup : {true, false}) {
            SCOPED_TRACE(std::string(c.Name) + (withBackup ? " with backup" : " without backup"));
            tests::TempDir dir;
            if (c.Make)
                c.Make(dir / "player.json");
            else
                dir.Write("player.json", c.Text);
            if (withBackup) dir.Write("player.json.bak", kBackup);
            // Must exist before Load, or the error it logs would not be captured.
            engine::LogCapture log;
            // Taken right before Load so that the difference is the growth Load caused. As the
            // peak cannot fall, the unsigned subtraction does not wrap.
            const std::size_t peakBefore = PeakMemory();
            const Counters loaded = Load(dir);
            EXPECT_EQ(loaded, (withBackup ? Counters{{"coins", 5}} : Counters{{"default", 1}}));
            // symlink_status looks at the entry itself. A check that follows links would call a
            // dangling link absent even if it had not been moved.
            EXPECT_EQ(fs::symlink_status(dir / "player.json").type(), fs::file_type::not_found);
            if (c.Make) { // kept for inspection as it was
                EXPECT_NE(fs::symlink_status(dir / "player.json.damaged-1").type(), fs::file_type::not_found);
            } else { // kept for inspection, byte for byte
                EXPECT_EQ(dir.Read("player.json.damaged-1"), c.Text);
            }
            if (c.Large) {
                // 256 MB is a quarter of the file: room for ordinary allocations, but far too
                // little to hold the whole text.
                EXPECT_LT(PeakMemory() - peakBefore, std::size_t(256) << 20) << "the file was read whole";
            }
            EXPECT_TRUE(log.Contains(engine::LogType::Error, "player.json"));
            // The backup is only read here: it stays in place when it served, and none is made
            // when there was none.
            EXPECT_EQ(dir.Exists("player.json.bak"), withBackup);
        }
    }
}

TEST(SaveFile, ADamagedBackupIsMovedAsideTooAndTheDefaultServes) {
    tests::TempDir dir;
    dir.Write("player.json", "{");
    // Valid JSON, but a number where a map of counters is expected, so a backup is also judged by
    // the shape of its value.
    dir.Write("player.json.bak", R"({"Data": 12})");
    engine::LogCapture log;
    EXPECT_EQ(Load(dir), (Counters{{"default", 1}}));
    EXPECT_TRUE(dir.Exists("player.json.damaged-1"));
    EXPECT_TRUE(dir.Exists("player.json.bak.damaged-1"));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "the default is used"));
}

TEST(SaveFile, AnEntryOfTheWrongKindIsSkippedWithAWarningAndTheRestKept) {
    tests::TempDir dir;
    dir.Write("player.json", R"({"Data": {"coins": "seven", "level": 3, "lives": 2.5, "stars": 4.0}})");
    engine::LogCapture log;
    // "seven" is a text and 2.5 is not whole, so both are dropped; 4.0 is whole and reads as 4.
    // One bad entry does not make the file damaged, so no backup or default steps in.
    EXPECT_EQ(Load(dir), (Counters{{"level", 3}, {"stars", 4}}));
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "player.json: $.Data.coins: expected an integer, got a text"));
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "$.Data.lives"));
    EXPECT_EQ(log.Count(engine::LogType::Error), 0u);
    EXPECT_TRUE(dir.Exists("player.json")); // nothing moved
}

TEST(SaveFile, AMissingFileWithABackupLeftByAnInterruptedSaveReadsTheBackup) {
    tests::TempDir dir;
    dir.Write("player.json.bak", kBackup);
    dir.Write("player.json.tmp", "{\"Data\": {\"co"); // the half-written temporary file is ignored
    engine::LogCapture log;
    EXPECT_EQ(Load(dir), (Counters{{"coins", 5}}));
}

TEST(SaveFile, ADamagedFileNeverBecomesTheBackup) {
    tests::TempDir dir;
    dir.Write("player.json", "garbage");
    dir.Write("player.json.bak", kBackup);
    engine::LogCapture log;
    SaveFile file(dir.Path, "player");
    EXPECT_EQ(file.Load<Counters>("Data", {}), (Counters{{"coins", 5}}));
    // The garbage has been moved aside by now, so the first Flush has no good file to turn into a
    // backup and the one with 5 coins stays. The second Flush finds the file with 6 coins and
    // makes that the backup.
    file.Save("Data", Counters{{"coins", 6}});
    file.Flush();
    EXPECT_EQ(dir.Read("player.json.bak"), kBackup); // the last good file stays the backup
    file.Save("Data", Counters{{"coins", 7}});
    file.Flush();
    EXPECT_NE(dir.Read("player.json.bak").find("6"), std::string::npos); // now the file we wrote
    EXPECT_EQ(Load(dir), (Counters{{"coins", 7}}));
}

TEST(SaveFile, AFailedWriteLeavesTheOldFileInPlaceAndKeepsTheValuesInMemory) {
    tests::TempDir dir;
    dir.Write("player.json", kGood);
    SaveFile file(dir.Path, "player");
    file.Save("Data", Counters{{"coins", 100}});
    {
        // Writes fail as long as this object lives. The inner block ends it before the second
        // Flush, which must succeed.
        tests::WritesBlocked blocked(dir);
        EXPECT_THROW(file.Flush(), SaveFileWriteError);
    }
    EXPECT_EQ(dir.Read("player.json"), kGood);
    // The same object answers from memory: 100 coins although the disk still holds 7. That is what
    // lets a later Flush try again without a new Save.
    EXPECT_EQ(file.Load<Counters>("Data", {}), (Counters{{"coins", 100}}));
    file.Flush();
    EXPECT_EQ(Load(dir), (Counters{{"coins", 100}}));
}

// Whatever is planted in the save folder under a temporary's name (the fixed names of earlier
// versions), a write never goes through it: the file it leads to stays as it was, and the save and
// its backup are plain files of our own.
TEST(SaveFile, AWriteNeverGoesThroughAFilePlantedUnderATemporaryName) {
    namespace fs = std::filesystem;
    struct Case {
        const char* Name;
        // The first path is the name inside the save folder, the second the file it leads to. The
        // filesystem calls take them the other way round, the existing file first.
        std::function<void(const fs::path& planted, const fs::path& outside)> Plant;
    };
    const std::vector<Case> cases = {
        {"a symbolic link out of the folder", [](const fs::path& p, const fs::path& o) { fs::create_symlink(o, p); }},
        {"a hard link to a file out of the folder", [](const fs::path& p, const fs::path& o) { fs::create_hard_link(o, p); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // The second folder stands for a place outside the save folder; its files would change if
        // a write followed the planted link.
        tests::TempDir dir, elsewhere;
        elsewhere.Write("victim", "precious");
        elsewhere.Write("backup-victim", "precious too");
        dir.Write("player.json", kGood);
        c.Plant(dir / "player.json.tmp", elsewhere / "victim");
        c.Plant(dir / "player.json.bak.tmp", elsewhere / "backup-victim");
        {
            SaveFile file(dir.Path, "player");
            for (int coins : {8, 9}) { // the second write also refreshes the backup
                file.Save("Data", Counters{{"coins", coins}});
                file.Flush();
            }
        }
        EXPECT_EQ(elsewhere.Read("victim"), "precious");
        EXPECT_EQ(elsewhere.Read("backup-victim"), "precious too");
        // The status is that of the entry itself, so "regular" rules out a symbolic link. A hard
        // link would pass as regular too, which is why the link count is checked below.
        EXPECT_EQ(fs::symlink_status(dir / "player.json").type(), fs::file_type::regular);
        EXPECT_EQ(fs::symlink_status(dir / "player.json.bak").type(), fs::file_type::regular);
        EXPECT_EQ(fs::hard_link_count(dir / "player.json"), 1u); // shared with no file elsewhere
        EXPECT_EQ(Load(dir), (Counters{{"coins", 9}}));
        // The backup is one write behind: 8 coins while the current file has 9.
        EXPECT_NE(dir.Read("player.json.bak").find("8"), std::string::npos);
        // Nothing of ours is left beside them.
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir.Path)) names.push_back(entry.path().filename().string());
        // A directory is listed in no particular order. The two planted names are expected to
        // remain, so the writes must have used and removed temporaries of other names.
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<std::string>{"player.json", "player.json.bak", "player.json.bak.tmp", "player.json.tmp"}));
    }
}

TEST(SaveFile, TemporariesLeftByAnInterruptedWriteAreRemovedWhenTheFileIsOpened) {
    tests::TempDir dir, elsewhere;
    elsewhere.Write("victim", "precious");
    dir.Write("player.json", kGood);
    dir.Write("player.json.tmp-0123456789ab", "{\"Data\": {\"co");
    dir.Write("player.json.bak.tmp-ba9876543210", kBackup);
    // A leftover may itself be a link. Removing it must take away the link and leave its target
    // alone.
    std::filesystem::create_symlink(elsewhere / "victim", dir / "player.json.tmp-00000000000f");
    // The names that are removed end in twelve hexadecimal digits after the save's own name. This
    // one has another ending and the next belongs to another save, so both must stay.
    dir.Write("player.json.tmp-notours", "kept");
    dir.Write("other.json.tmp-0123456789ab", "kept");
    SaveFile file(dir.Path, "player");
    EXPECT_FALSE(dir.Exists("player.json.tmp-0123456789ab"));
    EXPECT_FALSE(dir.Exists("player.json.bak.tmp-ba9876543210"));
    // Exists could follow the link, so the entry itself is asked for.
    EXPECT_EQ(std::filesystem::symlink_status(dir / "player.json.tmp-00000000000f").type(), std::filesystem::file_type::not_found);
    EXPECT_EQ(elsewhere.Read("victim"), "precious"); // the link went, not what it led to
    EXPECT_TRUE(dir.Exists("player.json.tmp-notours"));
    EXPECT_TRUE(dir.Exists("other.json.tmp-0123456789ab"));
    EXPECT_EQ(file.Load<Counters>("Data", {}), (Counters{{"coins", 7}, {"level", 3}}));
}

TEST(SaveFile, AReadOnlyFolderFailsTheWriteAndLeavesTheOldFile) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders; the blocked-write test covers this path";
    tests::TempDir dir;
    dir.Write("player.json", kGood);
    SaveFile file(dir.Path, "player");
    file.Save("Data", Counters{{"coins", 100}});
    // Reading and entering the folder stay allowed, so the old file can still be checked, but no
    // entry can be created or renamed.
    std::filesystem::permissions(dir.Path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    EXPECT_THROW(file.Flush(), SaveFileWriteError);
    EXPECT_EQ(dir.Read("player.json"), kGood);
}

TEST(SaveTypes, AHigherPriorityDescriptorWinsAndTwoOfOnePriorityAreRefused) {
    // Local to this test, so what is registered for it cannot clash with the types of other tests.
    struct Model {
        int Value = 0;
    };
    struct Low : engine::storage::SaveType<Model> {
        engine::storage::Json Write(const Model& m) const override { return m.Value; }
        Model Read(const engine::storage::Json& j, engine::storage::SaveReadContext&) const override { return {j.get<int>()}; }
    };
    // Differs from Low only in writing ten times the value, so the written number shows which
    // descriptor was used.
    struct High : Low {
        engine::storage::Json Write(const Model& m) const override { return m.Value * 10; }
    };
    using engine::storage::SaveTypes;
    SaveTypes::Register<Model>(std::make_shared<const Low>(), 0);
    SaveTypes::Register<Model>(std::make_shared<const High>(), 1);
    SaveTypes::Register<Model>(std::make_shared<const Low>(), 0); // lower: ignored
    // 2 * 10 = 20 comes from High; Low would write 2. Registering Low again at 0 after High must
    // not take the place back.
    EXPECT_EQ(engine::storage::WriteSaveValue(Model{2}), 20);
    // Priority 1 is already held by High. An equal priority leaves no rule for choosing, so it is
    // an error, unlike a lower one, which is ignored.
    EXPECT_THROW(SaveTypes::Register<Model>(std::make_shared<const Low>(), 1), std::logic_error);
}
