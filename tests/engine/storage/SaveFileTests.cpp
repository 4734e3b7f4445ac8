#include "engine/log/Log.h"
#include "engine/storage/SaveFile.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <unistd.h>

using engine::OrderedMap;
using engine::storage::SaveFile;
using engine::storage::SaveFileWriteError;

namespace {

using Counters = OrderedMap<std::string, std::int32_t>;

const std::string kGood = R"({"Data": {"coins": 7, "level": 3}})";
const std::string kBackup = R"({"Data": {"coins": 5}})";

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
    for (const char* name : {"", "../player", "a/b", "a\\b", "..", ".hidden", "x\ny"})
        EXPECT_THROW(SaveFile(dir.Path, name), engine::ArgumentException) << name;
}

// A damaged file is moved aside and the backup (when there is one) serves; only then the default.
TEST(SaveFile, ADamagedFileIsMovedAsideAndTheBackupOrTheDefaultServes) {
    struct Case {
        const char* Name;
        std::string Text;
    };
    const std::vector<Case> cases = {
        {"truncated", kGood.substr(0, kGood.size() / 2)},
        {"garbage", "\x7f" "ELF\x01\x02 not json"},
        {"empty", ""},
        {"not an object", "[1, 2, 3]"},
        {"wrong shape of the value", R"({"Data": "coins"})"},
        {"number out of range", R"({"Data": {"coins": 99999999999}})"},
        {"too deep", std::string(500, '[') + std::string(500, ']')},
    };
    for (const auto& c : cases) {
        for (bool withBackup : {true, false}) {
            SCOPED_TRACE(std::string(c.Name) + (withBackup ? " with backup" : " without backup"));
            tests::TempDir dir;
            dir.Write("player.json", c.Text);
            if (withBackup) dir.Write("player.json.bak", kBackup);
            engine::LogCapture log;
            const Counters loaded = Load(dir);
            EXPECT_EQ(loaded, (withBackup ? Counters{{"coins", 5}} : Counters{{"default", 1}}));
            EXPECT_FALSE(dir.Exists("player.json"));
            EXPECT_EQ(dir.Read("player.json.damaged-1"), c.Text); // kept for inspection, byte for byte
            EXPECT_TRUE(log.Contains(engine::LogType::Error, "player.json"));
            EXPECT_EQ(dir.Exists("player.json.bak"), withBackup);
        }
    }
}

TEST(SaveFile, ADamagedBackupIsMovedAsideTooAndTheDefaultServes) {
    tests::TempDir dir;
    dir.Write("player.json", "{");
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
    // A folder in the temporary file's place makes every write fail, also for root.
    std::filesystem::create_directory(dir / "player.json.tmp");
    EXPECT_THROW(file.Flush(), SaveFileWriteError);
    EXPECT_EQ(dir.Read("player.json"), kGood);
    EXPECT_EQ(file.Load<Counters>("Data", {}), (Counters{{"coins", 100}}));
    std::filesystem::remove(dir / "player.json.tmp");
    file.Flush();
    EXPECT_EQ(Load(dir), (Counters{{"coins", 100}}));
}

TEST(SaveFile, AReadOnlyFolderFailsTheWriteAndLeavesTheOldFile) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders; the blocked-write test covers this path";
    tests::TempDir dir;
    dir.Write("player.json", kGood);
    SaveFile file(dir.Path, "player");
    file.Save("Data", Counters{{"coins", 100}});
    std::filesystem::permissions(dir.Path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    EXPECT_THROW(file.Flush(), SaveFileWriteError);
    EXPECT_EQ(dir.Read("player.json"), kGood);
}

TEST(SaveTypes, AHigherPriorityDescriptorWinsAndTwoOfOnePriorityAreRefused) {
    struct Model {
        int Value = 0;
    };
    struct Low : engine::storage::SaveType<Model> {
        engine::storage::Json Write(const Model& m) const override { return m.Value; }
        Model Read(const engine::storage::Json& j, engine::storage::SaveReadContext&) const override { return {j.get<int>()}; }
    };
    struct High : Low {
        engine::storage::Json Write(const Model& m) const override { return m.Value * 10; }
    };
    using engine::storage::SaveTypes;
    SaveTypes::Register<Model>(std::make_shared<const Low>(), 0);
    SaveTypes::Register<Model>(std::make_shared<const High>(), 1);
    SaveTypes::Register<Model>(std::make_shared<const Low>(), 0); // lower: ignored
    EXPECT_EQ(engine::storage::WriteSaveValue(Model{2}), 20);
    EXPECT_THROW(SaveTypes::Register<Model>(std::make_shared<const Low>(), 1), std::logic_error);
}
