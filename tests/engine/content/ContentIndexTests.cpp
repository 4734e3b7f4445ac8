#include <gtest/gtest.h>

#include "engine/content/ContentIndex.h"

using namespace engine::content;

namespace {
std::filesystem::path Fixture(const char* name) { return std::filesystem::path(TW_SOURCE_DIR) / "tests/fixtures" / name; }

std::string ScanError(const char* name) {
    try {
        (void)ContentIndex::Scan(Fixture(name));
    } catch (const ContentError& error) {
        return error.what();
    }
    return "(no error)";
}
} // namespace

TEST(ContentIndex, KeysComeFromTheDeclaredKeyOrTheFileName) {
    auto index = ContentIndex::Scan(Fixture("content-basic"));
    // Resources and hidden folders are not assets.
    EXPECT_EQ(index.Keys(), (std::vector<std::string>{"LoggerSettings", "MainInstallers", "Untyped"}));
    const ContentEntry* main = index.Find("MainInstallers");
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->RelativePath, "Installers/Main.json");
    EXPECT_EQ(main->Type, "FxInstallerList");
    EXPECT_EQ(index.Find("Main"), nullptr);
}

TEST(ContentIndex, AKeyIsANameNeverAPath) {
    auto index = ContentIndex::Scan(Fixture("content-basic"));
    for (const char* key : {"Settings/LoggerSettings", "../content-basic/Untyped", "Untyped.json", "Resources/Sprites",
                            "TitleData", "", "untyped"}) {
        EXPECT_EQ(index.Find(key), nullptr) << key;
        try {
            (void)index.Get(key);
            ADD_FAILURE() << key;
        } catch (const ContentNotFound& error) {
            EXPECT_EQ(std::string(error.what()), "Asset '" + std::string(key) + "' not found");
        }
    }
}

TEST(ContentIndex, ScanErrorsNameTheFiles) {
    EXPECT_EQ(ScanError("content-duplicate"), "Duplicate asset key 'Same' in 'a/Same.json' and 'b/Other.json'");
    EXPECT_TRUE(ScanError("content-badjson").starts_with("Broken.json: $: invalid JSON: ")) << ScanError("content-badjson");
    EXPECT_TRUE(ScanError("no-such-folder").starts_with("Content folder '")) << ScanError("no-such-folder");
}
