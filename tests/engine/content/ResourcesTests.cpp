/*
 * Checks how resource paths turn into files below a root folder: a file that is found, one that is
 * missing, a path that leaves the folder, and no root at all. The fixture points the static root
 * at the checked-in content before each test and clears it afterwards, so a test may change the
 * root without restoring it.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>

#include "engine/content/Resources.h"
#include "tests/engine/content/ContentFixtures.h"

namespace {

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Resources::SetRoot(Root()); }
    void TearDown() override { engine::Resources::SetRoot({}); }
    static std::filesystem::path Root() {
        return std::filesystem::path(TW_SOURCE_DIR) / "tests/fixtures/content-basic/Resources";
    }
};

} // namespace

TEST_F(ResourcesTest, LoadsTextByPathWithoutExtension) {
    auto sprites = engine::Resources::LoadText("Sprites");
    ASSERT_TRUE(sprites.has_value());
    EXPECT_EQ(*sprites, "coin,Sprites/Coin\nrocket,Rocket,Atlases/Powerups\n");
    auto title = engine::Resources::LoadJson("TitleData/TitleData");
    ASSERT_TRUE(title.has_value());
    EXPECT_EQ((*title)["LevelModel"]["AmountLevels"], 20);
}

TEST_F(ResourcesTest, NothingAtThePathGivesNone) {
    // In turn: no such file, a folder, an extension that callers must leave out, and the wrong
    // letter case.
    for (const char* path : {"TitleData/Missing", "TitleData", "Sprites.txt", "titledata/titledata"})
        EXPECT_FALSE(engine::Resources::LoadText(path).has_value()) << path;
    EXPECT_EQ(engine::Resources::Load<ContentFixtures::FxSettings>("Missing"), nullptr);
}

TEST_F(ResourcesTest, PathsLeavingTheFolderAreRefused) {
    // These throw, where a missing file gives none: parent steps, an absolute path, a backslash,
    // an empty path.
    for (const char* path : {"../Settings/LoggerSettings", "TitleData/../../Untyped", "/etc/passwd", "TitleData\\TitleData", ""})
        EXPECT_THROW((void)engine::Resources::LoadText(path), engine::ArgumentException) << path;

    // A link inside the folder that leads out of it.
    auto temp = std::filesystem::temp_directory_path() / ("tw-resources-" + std::to_string(::getpid()));
    std::filesystem::create_directories(temp / "Resources");
    std::ofstream(temp / "Secret.txt") << "secret";
    // "Leak" contains no parent step, so the refusal has to come from where the link leads:
    // Secret.txt lies beside the root, not in it.
    std::filesystem::create_symlink(temp / "Secret.txt", temp / "Resources" / "Leak.txt");
    engine::Resources::SetRoot(temp / "Resources");
    try {
        (void)engine::Resources::LoadText("Leak");
        ADD_FAILURE() << "no error";
    } catch (const engine::ArgumentException& error) {
        EXPECT_STREQ(error.what(), "Resource path 'Leak' leads outside the resources folder");
    }
    std::filesystem::remove_all(temp);
}

TEST_F(ResourcesTest, WithoutARootNothingLoads) {
    engine::Resources::SetRoot({});
    EXPECT_THROW((void)engine::Resources::LoadText("Sprites"), engine::InvalidOperationException);
}
