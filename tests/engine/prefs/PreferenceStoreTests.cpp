#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/SystemInfo.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

using engine::prefs::PlayerPrefs;
using engine::prefs::PreferenceStore;

TEST(PreferenceStore, KeepsValuesInItsFileAndAnswersTheDefaultForAWrongKind) {
    tests::TempDir dir;
    {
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
    EXPECT_EQ(store.GetInt("TOS_AND_PP_ACCEPTED", -1), -1);
    EXPECT_EQ(store.GetString("QualitySettings", "none"), "none");
    EXPECT_EQ(store.GetFloat("QualitySettings", 9.f), 9.f);
    EXPECT_TRUE(dir.Exists("prefs.json.bak"));
}

TEST(PreferenceStore, AFailedWriteKeepsTheValueInMemoryAndLogsAnError) {
    tests::TempDir dir;
    PreferenceStore store(dir.Path);
    std::filesystem::create_directory(dir / "prefs.json.tmp");
    engine::LogCapture log;
    store.SetInt("DebugEnabled", 1);
    EXPECT_EQ(store.GetInt("DebugEnabled"), 1);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "Preferences were not saved"));
}

TEST(SystemInfo, TheDeviceIdIsMadeOnceAndKeptInThePreferenceStore) {
    tests::TempDir dir;
    PlayerPrefs::SetStore(std::make_shared<PreferenceStore>(dir.Path));
    const std::string id = engine::SystemInfo::DeviceUniqueIdentifier();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(engine::SystemInfo::DeviceUniqueIdentifier(), id);
    // A new start on the same folder: the same id.
    PlayerPrefs::SetStore(std::make_shared<PreferenceStore>(dir.Path));
    EXPECT_EQ(engine::SystemInfo::DeviceUniqueIdentifier(), id);
    // Another device (folder): another id.
    tests::TempDir other;
    PlayerPrefs::SetStore(std::make_shared<PreferenceStore>(other.Path));
    EXPECT_NE(engine::SystemInfo::DeviceUniqueIdentifier(), id);
    PlayerPrefs::SetStore(nullptr);
}
