/*
 * Checks saving and loading through the storage service on real files in a temporary folder.
 * Values are written or planted as JSON text under a name, then read back through a newly built
 * service, so what comes back can only have come from the disk. The cases cover the exact layout,
 * tolerant reading of odd content, overwriting, and names that point outside the folder.
 */
#include "engine/log/Log.h"
#include "framework/services/PersistentFileStorage/PersistentFileStorageService.h"
#include "framework/services/PersistentFileStorage/SaveFile/SaveFileStorageServiceAdapter.h"
#include "framework/services/UserData/UserDataModel.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

using namespace Hearthkit::PersistentFileStorage;
using Hearthkit::UserData::UserContentDataModel;
using Hearthkit::UserData::UserDataModel;
using UserDataPtr = std::shared_ptr<UserDataModel>;

namespace {
// Each call builds a new adapter and service over the same folder, which stands for a restart:
// nothing held in memory by an earlier one can answer a load.
std::shared_ptr<IPersistentFileStorageService> Storage(const tests::TempDir& dir) {
    return std::make_shared<PersistentFileStorageService>(std::make_shared<SaveFile::SaveFileStorageServiceAdapter>(dir.Path));
}

// Puts one entry in each of the four maps, so a map dropped on writing or reading breaks the
// comparison. The timer value is above 2147483647 and would not survive a 32-bit number.
UserDataModel Sample() {
    UserDataModel model;
    model.UserId = "u1";
    UserContentDataModel content;
    content.Counters.Set("coins", 7);
    content.Data.Set("powerup_vo_rocket", R"({"Level":2})");
    content.Flags.Set("music_enabled", true);
    content.Timers.Set("last_seen", 1700000000000);
    model.Contents.Set("main_game", content);
    return model;
}
} // namespace

TEST(PersistentFileStorage, ANameNeverSavedLoadsAsNothing) {
    tests::TempDir dir;
    // A missing file is not an error: the caller gets the empty value of the type asked for, a
    // null pointer here and an empty string on the next line.
    EXPECT_EQ(Storage(dir)->LoadContentFromFile<UserDataPtr>("player"), nullptr);
    EXPECT_EQ(Storage(dir)->LoadContentFromFile<std::string>("titleData"), "");
}

TEST(PersistentFileStorage, TheUserDataIsWrittenInTheFixedLayoutAndReadBackAfterARestart) {
    tests::TempDir dir;
    Storage(dir)->SaveContentToFile("player", std::make_shared<UserDataModel>(Sample()));
    // Compared as text, so member order, two-space indents, the outer Data object and the final
    // newline are all part of the format. The powerup value is itself JSON but is stored as an
    // escaped string, not as a nested object.
    EXPECT_EQ(dir.Read("player.json"), R"({
  "Data": {
    "UserId": "u1",
    "Contents": {
      "main_game": {
        "Data": {
          "powerup_vo_rocket": "{\"Level\":2}"
        },
        "Counters": {
          "coins": 7
        },
        "Flags": {
          "music_enabled": true
        },
        "Timers": {
          "last_seen": 1700000000000
        }
      }
    }
  }
}
)");
    auto loaded = Storage(dir)->LoadContentFromFile<UserDataPtr>("player"); // a new adapter: a new start
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(*loaded, Sample());
}

TEST(PersistentFileStorage, ReadingTakesKnownPropertiesInFileOrderAndSkipsTheRest) {
    tests::TempDir dir;
    // Unknown Foo properties sit at two levels, one a number and one an array, and Data comes
    // after Flags although the writer puts it first. Neither may disturb the properties around it.
    dir.Write("player.json", R"({"Data": {"Foo": 1, "UserId": "a", "Contents": {"main_game": {"Counters": {"coins": 3}, "Flags": {"f": true},
        "Data": {}, "Foo": [1]}}, "UserId": "b"}})");
    engine::LogCapture log;
    auto loaded = Storage(dir)->LoadContentFromFile<UserDataPtr>("player");
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->UserId, "b"); // a repeated property keeps the last value
    const auto& content = loaded->Contents.At("main_game");
    EXPECT_EQ(content.Counters.At("coins"), 3);
    EXPECT_TRUE(content.Timers.empty()); // missing: the constructor's empty map
    EXPECT_EQ(log.Count(engine::LogType::Warning), 0u);
}

TEST(PersistentFileStorage, WrongKindsInsideAGoodFileAreSkippedAndTheRestOfTheProgressKept) {
    tests::TempDir dir;
    // Four values have the wrong kind: the number for UserId, the number for broken, the text for
    // bad and the array for Flags. Each is dropped alone, so coins in the same map as bad is still
    // read.
    dir.Write("player.json", R"({"Data": {"UserId": 5, "Contents": {"broken": 3, "main_game": {"Counters": {"coins": 9, "bad": "x"},
        "Flags": [true], "Timers": {"t": 4}}}}})");
    engine::LogCapture log;
    auto loaded = Storage(dir)->LoadContentFromFile<UserDataPtr>("player");
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->UserId, "");
    EXPECT_FALSE(loaded->Contents.ContainsKey("broken"));
    const auto& content = loaded->Contents.At("main_game");
    EXPECT_EQ(content.Counters, (engine::OrderedMap<std::string, std::int32_t>{{"coins", 9}}));
    EXPECT_TRUE(content.Flags.empty());
    EXPECT_EQ(content.Timers.At("t"), 4);
    // One warning for each of the four skipped values, and no error, since the file as a whole
    // still loads.
    EXPECT_EQ(log.Count(engine::LogType::Warning), 4u);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0u);
}

TEST(PersistentFileStorage, SavingTwiceKeepsOnlyTheSecondValue) {
    tests::TempDir dir;
    auto storage = Storage(dir);
    storage->SaveContentToFile("titleData", engine::OrderedMap<std::string, std::string>{{"a", "1"}});
    storage->SaveContentToFile("titleData", engine::OrderedMap<std::string, std::string>{{"b", "2"}});
    // Key a must be gone: a save replaces the whole file and does not merge with what was there.
    EXPECT_EQ((Storage(dir)->LoadContentFromFile<engine::OrderedMap<std::string, std::string>>("titleData")),
              (engine::OrderedMap<std::string, std::string>{{"b", "2"}}));
}

TEST(PersistentFileStorage, FileNamesThatLeaveTheSaveFolderAreRefused) {
    tests::TempDir dir;
    auto storage = Storage(dir);
    // Covers a climb to the parent, an absolute path, a subfolder and the bare parent name.
    // Loading and saving must both refuse them.
    for (const char* name : {"../escape", "/etc/passwd", "a/b", ".."}) {
        EXPECT_THROW(storage->LoadContentFromFile<std::string>(name), engine::ArgumentException) << name;
        EXPECT_THROW(storage->SaveContentToFile<std::string>(name, "x"), engine::ArgumentException) << name;
    }
    // The first name would have landed beside the temporary folder, so this shows that the refusal
    // came before anything was written.
    EXPECT_FALSE(std::filesystem::exists(dir.Path.parent_path() / "escape.json"));
}
