/*
 * Scans fixture folders and trees built under the temp directory into a ContentIndex, then checks
 * the keys, the paths and the moment at which files are parsed. A scan works from file names
 * alone; TypeOf and Document parse an entry when first asked, and the Forget calls drop what was
 * kept so that the next request reads the disk again. Failures arrive as ContentError, whose text
 * ScanError returns for comparison.
 */
#include <gtest/gtest.h>

#include "engine/content/ContentIndex.h"
#include "engine/content/Json.h"

#include <fstream>
#include <unistd.h>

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

TEST(ContentIndex, KeysComeFromTheFileNamesAndDocumentsAreParsedOnceOnFirstUse) {
    auto index = ContentIndex::Scan(Fixture("content-basic"));
    // Resources and hidden folders are not assets.
    EXPECT_EQ(index.Keys(), (std::vector<std::string>{"LoggerSettings", "MainInstallers", "Untyped"}));
    const ContentEntry* main = index.Find("MainInstallers");
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->RelativePath, "Installers/MainInstallers.json");
    EXPECT_EQ(index.Find("Main"), nullptr);

    // The scan has opened no document yet. The two TypeOf calls below parse one file each, and
    // both Document calls reuse the first of them, which gives the count of 2 further down.
    EXPECT_EQ(index.ParsedCount(), 0u);
    EXPECT_EQ(index.TypeOf(*main), "FxInstallerList");
    EXPECT_EQ(index.TypeOf(index.Get("Untyped")), "");
    // The handle is still dereferenced after Forget, so it must keep the old document alive. The
    // reload is then a different document with equal content.
    const auto first = index.Document(*main);
    EXPECT_EQ(index.Document(*main), first);
    EXPECT_EQ(index.ParsedCount(), 2u);
    index.Forget(*main);
    EXPECT_NE(index.Document(*main), first);
    EXPECT_EQ(*index.Document(*main), *first);
}

TEST(ContentIndex, AKeyIsANameNeverAPath) {
    auto index = ContentIndex::Scan(Fixture("content-basic"));
    // Each key is close to a real one: a path, a name with its extension, an asset below
    // Resources, an empty text, and "Untyped" in the wrong case. Find answers null for these where
    // Get throws.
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
    EXPECT_EQ(ScanError("content-duplicate"), "Duplicate asset key 'Same' in 'a/Same.json' and 'b/Same.json'");
    // Path order goes by folder names: "a" before "a-b", although '-' sorts before '/' in the texts.
    EXPECT_EQ(ScanError("content-duplicate-order"), "Duplicate asset key 'Same' in 'a/b/Same.json' and 'a-b/Same.json'");
    EXPECT_TRUE(ScanError("no-such-folder").starts_with("Content folder '")) << ScanError("no-such-folder");
    // A broken file is found when it is first read, not by the scan.
    EXPECT_EQ(ScanError("content-badjson"), "(no error)");
    // Scan and Get succeed on the damaged file, and Document is the call that throws. Its message
    // starts with the path below the root, followed by the JSON path where parsing stopped.
    auto index = ContentIndex::Scan(Fixture("content-badjson"));
    try {
        (void)index.Document(index.Get("Broken"));
        ADD_FAILURE();
    } catch (const ContentError& error) {
        EXPECT_TRUE(std::string(error.what()).starts_with("Broken.json: $.Name: invalid JSON: ")) << error.what();
    }
}

TEST(ContentIndex, EveryWayOfNamingTheRootGivesTheSamePathsBelowIt) {
    const std::string basic = Fixture("content-basic").string();
    // The spellings differ in length and in dots and slashes, so cutting the given root text off
    // the front of a file path would give wrong relative paths. The root has to be normalised
    // first.
    for (const std::string& root : {basic, basic + "/", basic + "/./", basic + "/../content-basic", basic + "//Installers/.."}) {
        SCOPED_TRACE(root);
        auto index = ContentIndex::Scan(root);
        EXPECT_EQ(index.Keys(), (std::vector<std::string>{"LoggerSettings", "MainInstallers", "Untyped"}));
        EXPECT_EQ(index.Get("MainInstallers").RelativePath, "Installers/MainInstallers.json");
        EXPECT_EQ(index.Get("Untyped").RelativePath, "Untyped.json");
        EXPECT_EQ(index.TypeOf(index.Get("LoggerSettings")), "FxSettings");
    }
}

TEST(ContentIndex, AFileIsFoundByItsPathBelowTheRootOnly) {
    auto index = ContentIndex::Scan(Fixture("content-basic"));
    struct Case {
        const char* Path;
        const char* Key; // null: none
    };
    for (const Case& c : {Case{"Installers/MainInstallers.json", "MainInstallers"}, Case{"Untyped.json", "Untyped"},
                          Case{"MainInstallers.json", nullptr}, Case{"Settings/MainInstallers.json", nullptr},
                          Case{"Installers/MainInstallers", nullptr}, Case{"Resources/TitleData/TitleData.json", nullptr},
                          Case{".hidden/Ignored.json", nullptr}, Case{"", nullptr}}) {
        const ContentEntry* entry = index.FindFile(c.Path);
        // Both sides become text before they are compared, so a null entry shows up as "(none)"
        // and is not dereferenced.
        EXPECT_EQ(entry ? entry->Key : std::string("(none)"), c.Key ? c.Key : "(none)") << c.Path;
    }
}

TEST(ContentIndex, ATypeOutlivesItsDocumentUntilTheEntryIsForgotten) {
    // The process id keeps test runs that happen at the same time out of each other's folder.
    const auto root = std::filesystem::temp_directory_path() / ("tw-content-index-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root);
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the index reads it.
    const auto write = [&](const char* type) { std::ofstream(root / "Asset.json") << R"({ "$type": ")" << type << R"(" })"; };
    write("First");
    auto index = ContentIndex::Scan(root);
    const ContentEntry& entry = index.Get("Asset");
    EXPECT_EQ(index.TypeOf(entry), "First");
    // Drops the parsed document but keeps the type learned from it. That is why the next TypeOf
    // still says "First" and ParsedCount stays 0 after the file has changed.
    index.ForgetDocument(entry);
    write("Second");
    EXPECT_EQ(index.TypeOf(entry), "First"); // not read again
    EXPECT_EQ(index.ParsedCount(), 0u);
    // Forget drops the type as well, so the next TypeOf has to parse the file again. The entry
    // reference itself stays usable throughout.
    index.Forget(entry);
    EXPECT_EQ(index.TypeOf(entry), "Second");
    index.ForgetAll();
    write("Third");
    EXPECT_EQ(index.TypeOf(entry), "Third");
    std::filesystem::remove_all(root);
}

TEST(ContentIndex, TheScanTakesFilesAndLinksInsideTheRootAndFollowsNoFolderLink) {
    namespace fs = std::filesystem;
    const auto temp = fs::temp_directory_path() / ("tw-content-scan-" + std::to_string(::getpid()));
    const auto root = temp / "content";
    // Clears what an earlier run with the same process id may have left, since create_symlink
    // throws when the link already exists.
    fs::remove_all(temp);
    const auto write = [](const fs::path& file) {
        fs::create_directories(file.parent_path());
        std::ofstream(file) << "{}";
    };
    write(root / "Top.json");
    write(root / "a" / "b" / "Deep.json");
    write(root / "Folder.json" / "InAFolderNamedLikeAFile.json");
    // Resources is left out only directly below the root; deeper down it is an ordinary folder.
    write(root / "Sub" / "Resources" / "NotTheResourcesFolder.json");
    write(root / "Resources" / "Resource.json");
    write(root / ".hidden" / "Hidden.json");
    write(root / "a" / ".Dotted.json");
    write(root / "a" / "Plain.txt");
    write(temp / "Outside.json");
    write(temp / "elsewhere" / "BehindAFolderLink.json");
    fs::create_symlink(root / "Top.json", root / "a" / "LinkInside.json");
    fs::create_symlink(temp / "Outside.json", root / "LinkOutside.json");
    fs::create_symlink(root / "a" / "Missing.json", root / "Dangling.json");
    // Named like an asset but leading to a folder, so it is neither taken as a file nor walked.
    // Walking it would meet Deep.json a second time.
    fs::create_symlink(root / "a", root / "FolderLink.json");
    fs::create_directory_symlink(temp / "elsewhere", root / "elsewhere");
    auto index = ContentIndex::Scan(root);
    EXPECT_EQ(index.Keys(), (std::vector<std::string>{"Deep", "InAFolderNamedLikeAFile", "LinkInside", "NotTheResourcesFolder", "Top"}));
    EXPECT_EQ(index.Get("Deep").RelativePath, "a/b/Deep.json");
    // File is compared with the canonical root because the temp directory may itself be reached
    // through a link.
    EXPECT_EQ(index.Get("Deep").File, (fs::weakly_canonical(root) / "a/b/Deep.json").string());
    EXPECT_EQ(index.Get("LinkInside").RelativePath, "a/LinkInside.json");
    EXPECT_EQ(index.Get("InAFolderNamedLikeAFile").RelativePath, "Folder.json/InAFolderNamedLikeAFile.json");
    EXPECT_EQ(index.Get("NotTheResourcesFolder").RelativePath, "Sub/Resources/NotTheResourcesFolder.json");
    fs::remove_all(temp);
}
