/*
 * Loads assets by key from folders of JSON fixtures and checks two things: that one key yields one
 * shared object, and that each kind of broken asset gives an exact error text. The asset types
 * come from ContentFixtures.h.
 */
#include <gtest/gtest.h>

#include "engine/content/ContentDatabase.h"
#include "engine/content/JsonWriter.h"
#include "tests/engine/content/ContentFixtures.h"

using namespace engine::content;
using namespace ContentFixtures;

namespace {

std::filesystem::path Fixture(const char* name) { return std::filesystem::path(TW_SOURCE_DIR) / "tests/fixtures" / name; }

class ContentDatabaseErrors : public ::testing::Test {
protected:
    // Turns a failed load into its message. Only ContentError is caught, so any other exception
    // fails the test, and a load that succeeds gives a text no expectation matches.
    template <class T>
    std::string ErrorOf(const char* key) {
        try {
            (void)_database.Load<T>(key);
        } catch (const ContentError& error) {
            return error.what();
        }
        return "(no error)";
    }
    // One database serves all the failing loads of a test, so a failure must not disturb the next
    // load.
    ContentDatabase _database{Fixture("content-errors")};
};

} // namespace

TEST(ContentDatabase, LoadsOnceAndSharesReferencedAssets) {
    ContentDatabase database(Fixture("content-basic"));
    auto list = database.Load<FxInstallerList>("MainInstallers");
    EXPECT_EQ(database.Load<FxInstallerList>("MainInstallers"), list);
    ASSERT_EQ(list->Installers.size(), 3u);
    auto first = std::dynamic_pointer_cast<FxLoggerInstaller>(list->Installers[0]);
    auto third = std::dynamic_pointer_cast<FxLoggerInstaller>(list->Installers[2]);
    ASSERT_TRUE(first && third);
    EXPECT_EQ(first->Settings, third->Settings);
    EXPECT_EQ(first->Settings, database.Load<FxSettings>("LoggerSettings"));
    EXPECT_EQ(first->Settings->Level(), FxLevel::Warning);
    // The lazy reference resolves through the database to the same cached object.
    EXPECT_EQ(list->Fallback.Load(database), first->Settings);

    // An asset without "$type" takes the asked type; the installer list is only seen through its type.
    EXPECT_EQ(database.Load<FxSettings>("Untyped")->Scale(), 2.0f);
    // The three are MainInstallers, LoggerSettings and Untyped; repeated loads add nothing.
    EXPECT_EQ(database.LoadedCount(), 3u);

    // A loaded asset is written as its key.
    WriteContext ctx(&database);
    EXPECT_EQ(JsonWriter::Write(first->Settings, ctx), Json("LoggerSettings"));

    EXPECT_TRUE(database.Release("LoggerSettings"));
    // Release drops only the database's hold. The installer still owns the old settings, so the
    // new object cannot share their address.
    EXPECT_NE(database.Load<FxSettings>("LoggerSettings"), first->Settings);
    EXPECT_THROW(database.Load<FxSettings>("Settings/LoggerSettings"), ContentNotFound);
}

// Messages name the file that holds the fault, then the path from the root "$".
TEST_F(ContentDatabaseErrors, EachProblemNamesItsFileAndPath) {
    EXPECT_EQ(ErrorOf<FxInstallerList>("UnknownField"), "UnknownField.json: $.Installers[1].Settings.Levl: unknown field");
    EXPECT_EQ(ErrorOf<FxInstallerList>("UnknownType"), "UnknownType.json: $.Installers[0].$type: unknown type 'FxMissingInstaller'");
    EXPECT_EQ(ErrorOf<FxInstaller>("Dangling"), "Dangling.json: $.Settings: dangling reference: asset 'NoSuchSettings' not found");
    // A lazy reference is checked when its owner loads, before anyone resolves it.
    EXPECT_EQ(ErrorOf<FxInstallerList>("DanglingLazy"),
              "DanglingLazy.json: $.Fallback: dangling reference: asset 'NoSuchSettings' not found");
    EXPECT_EQ(ErrorOf<FxInstaller>("WrongReference"), "WrongReference.json: $.Settings: asset 'Unrelated' is a FxUnrelated, not a FxSettings");
    EXPECT_EQ(ErrorOf<FxInstallerList>("NotAnInstaller"), "NotAnInstaller.json: $.Installers[0]: type 'FxUnrelated' is not a FxInstaller");
    EXPECT_EQ(ErrorOf<FxLinks>("CycleA"), "CycleA.json: $: reference cycle: CycleA -> CycleB -> CycleA");
    EXPECT_EQ(ErrorOf<FxInstaller>("Unrelated"), "Unrelated.json: $: asset 'Unrelated' is a FxUnrelated, not a FxInstaller");
    // With no file for the requested key, there is no file or path to name.
    EXPECT_EQ(ErrorOf<FxSettings>("NoSuchAsset"), "Asset 'NoSuchAsset' not found");
    // Nothing half-read stays cached.
    EXPECT_FALSE(_database.IsLoaded("CycleA"));
    EXPECT_FALSE(_database.IsLoaded("CycleB"));
}
