/*
 * Loads text and typed records through the loader interface from a small resources folder written
 * to disk for each test. Paths are relative to the engine's resources root and carry no file
 * extension. A missing asset gives an empty result, while a path that leads out of the folder
 * throws.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/base/Exceptions.h"
#include "engine/content/Fields.h"
#include "engine/content/Resources.h"
#include "framework/core/Utils/ResourcesLoader.h"

using Hearthkit::Utils::IResourcesLoader;
using Hearthkit::Utils::ResourcesLoader;

namespace {

struct ResourceRecord {
    std::string Title;
    int Version = 0;

    static void Describe(engine::content::Fields<ResourceRecord>& f) {
        f.Field("Title", &ResourceRecord::Title);
        f.Field("Version", &ResourceRecord::Version);
    }
};

// A resources folder of its own for each test; the previous root is put back afterwards.
class ResourcesLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        try {
            // Root throws when no root has been set yet; _previousRoot then stays empty.
            _previousRoot = engine::Resources::Root();
        } catch (const engine::InvalidOperationException&) {
        }
        // The test's name is part of the folder name, so different tests do not share files.
        _root = std::filesystem::temp_directory_path() /
                ("tw-resources-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Removes what an aborted run may have left, so that only the files written below exist.
        std::filesystem::remove_all(_root);
        Write("TitleData/TitleData.json", R"({"Title": "Tumblewick", "Version": 3})");
        Write("Sprites.txt", "coin;Atlas/Coins\n");
        engine::Resources::SetRoot(_root);
    }
    void TearDown() override {
        // The engine is pointed away from the folder before the folder is deleted.
        engine::Resources::SetRoot(_previousRoot);
        std::filesystem::remove_all(_root);
    }
    void Write(const std::string& relative, const std::string& text) {
        const auto path = _root / relative;
        std::filesystem::create_directories(path.parent_path());
        // The temporary stream is closed at the end of this statement, so the text is on disk
        // before anything loads it.
        std::ofstream(path) << text;
    }

    std::filesystem::path _root;
    std::filesystem::path _previousRoot;
    ResourcesLoader _concrete;
    IResourcesLoader& _loader = _concrete;
};

} // namespace

TEST_F(ResourcesLoaderTest, LoadsWhatIsAtThePathAndNothingElse) {
    // The text comes back exactly as stored, with its final newline.
    EXPECT_EQ(_loader.LoadText("Sprites"), std::optional<std::string>("coin;Atlas/Coins\n"));
    EXPECT_EQ(_loader.LoadText("TitleData/TitleData"), std::optional<std::string>(R"({"Title": "Tumblewick", "Version": 3})"));

    auto record = _loader.Load<ResourceRecord>("TitleData/TitleData");
    ASSERT_TRUE(record);
    EXPECT_EQ(record->Title, "Tumblewick");
    EXPECT_EQ(record->Version, 3);

    // Each load reads again: no cache.
    EXPECT_NE(_loader.Load<ResourceRecord>("TitleData/TitleData"), record);
}

TEST_F(ResourcesLoaderTest, MissingAssetsGiveNone) {
    // A file that does not exist, an existing one in the wrong case, and a folder: all three count
    // as missing, for each way of loading.
    for (const char* path : {"TitleData/Missing", "titledata/titledata", "TitleData"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(_loader.LoadText(path), std::nullopt);
        EXPECT_EQ(_loader.LoadJson(path), std::nullopt);
        EXPECT_EQ(_loader.Load<ResourceRecord>(path), nullptr);
    }
}

TEST_F(ResourcesLoaderTest, PathsLeavingTheResourcesFolderAreRefusedByTheEngine) {
    // Refused with an exception and not reported as missing, whether the path climbs out with ".."
    // or is absolute.
    EXPECT_THROW(_loader.LoadText("../outside"), engine::ArgumentException);
    EXPECT_THROW(_loader.LoadText("/etc/passwd"), engine::ArgumentException);
}
