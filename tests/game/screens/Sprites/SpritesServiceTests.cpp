// Sprites by logical key: the mapping's format, and each way a lookup finds no sprite.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/assets/Addressables.h"
#include "engine/content/ContentDatabase.h"
#include "engine/content/TextAsset.h"
#include "engine/core/Player.h"
#include "engine/di/Container.h"
#include "engine/log/Log.h"
#include "engine/render/Sprite.h"
#include "framework/core/EventBus/EventBus.h"
#include "framework/services/AssetCatalog/AssetCatalogInstaller.h"
#include "framework/services/AssetCatalog/IAssetCatalogService.h"
#include "game/screens/Sprites/SpritesInstaller.h"
#include "game/screens/Sprites/SpritesService.h"
#include "tests/game/screens/support/ProgressFakes.h"

namespace {

using Tumblewick::Sprites::SpriteModel;
using Tumblewick::Sprites::SpritesService;

// The columns are key, address and an optional atlas, while the model holds the atlas first:
// "rocket_big,Rocket,Atlases/Powerups" gives {"Atlases/Powerups", "Rocket"} under rocket_big.
// Lines with another number of columns are dropped without stopping the parse, so
// "a,b,c,d\na\nb,B" still yields b.
TEST(SpriteMapping, LinesAndColumnsAsWritten) {
    struct Case {
        const char* Name;
        const char* Text;
        SpritesService::SpriteModels Models;
    } cases[] = {
        {"a plain sprite", "gloves_big,Sprites/Gloves", {{"gloves_big", {"", "Sprites/Gloves"}}}},
        {"a sprite in an atlas", "rocket_big,Rocket,Atlases/Powerups", {{"rocket_big", {"Atlases/Powerups", "Rocket"}}}},
        {"line feeds", "a,A\nb,B,Atlas\n", {{"a", {"", "A"}}, {"b", {"Atlas", "B"}}}},
        {"carriage returns and line feeds", "a,A\r\nb,B,Atlas\r\n", {{"a", {"", "A"}}, {"b", {"Atlas", "B"}}}},
        {"carriage returns alone", "a,A\rb,B", {{"a", {"", "A"}}, {"b", {"", "B"}}}},
        {"the first line of a key wins", "a,First\na,Second,Atlas", {{"a", {"", "First"}}}},
        {"nothing is trimmed", "a, b\n c,d ", {{"a", {"", " b"}}, {" c", {"", "d "}}}},
        {"one column or four are skipped", "a,b,c,d\na\nb,B", {{"b", {"", "B"}}}},
        {"an empty atlas is a plain sprite", "a,b,", {{"a", {"", "b"}}}},
        {"an empty key is skipped", ",b\n,b,c", {}},
        {"an empty address is kept", "a,", {{"a", {"", ""}}}},
        {"no text", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(SpritesService::ParseSpriteModels(c.Text), c.Models);
    }
}

// Runs the sprites service in a real container over a fixture pack. The constructor binds and
// installs but does not start the container, so each test decides whether the mapping gets loaded.
// Content, player and assets are declared in the order in which they need one another.
class SpritesServiceTest : public ::testing::Test {
protected:
    // The pack is a folder under tests/fixtures; a derived fixture passes another one to run the
    // same set-up over different content.
    explicit SpritesServiceTest(const char* pack = "content-sprites")
        : content(std::filesystem::path(TW_SOURCE_DIR) / "tests/fixtures" / pack), player(Headless()), assets(content, player) {
        // The bus is bound before the installers run, and it is the one the logger was given.
        container->Bind<Hearthkit::EventBus::IEventBus>().FromInstance(bus);
        Hearthkit::AssetCatalog::AssetCatalogInstaller().Install(*container);
        container->Install<Tumblewick::Sprites::SpritesInstaller>();
        catalog = container->Resolve<Hearthkit::AssetCatalog::IAssetCatalogService>();
    }
    // The destructor body runs before the members are destroyed, so the container is disposed of
    // while the content, the player and the assets still exist.
    ~SpritesServiceTest() override { container->Dispose(); }
    static engine::PlayerSettings Headless() {
        engine::PlayerSettings settings;
        settings.Headless = true;
        return settings;
    }
    std::shared_ptr<Tumblewick::Sprites::ISpritesService> Sprites() { return container->Resolve<Tumblewick::Sprites::ISpritesService>(); }
    // Turns a faulted task into its message by rethrowing the stored exception. A task that did
    // not fault gives a marker text that matches none of the expected messages, so the comparison
    // fails with a readable value.
    template <class T>
    static std::string FailureOf(const engine::Task<T>& task) {
        if (!task.IsFaulted()) return "<not faulted>";
        try {
            std::rethrow_exception(task.Exception());
        } catch (const std::exception& e) {
            return e.what();
        }
        return {};
    }

    engine::content::ContentDatabase content;
    engine::Player player;
    engine::Addressables assets;
    std::shared_ptr<Hearthkit::EventBus::EventBus> bus = std::make_shared<Hearthkit::EventBus::EventBus>();
    progresstest::LoggerOn logger{bus};
    std::shared_ptr<engine::di::Container> container = engine::di::Container::Create();
    std::shared_ptr<Hearthkit::AssetCatalog::IAssetCatalogService> catalog;
};

TEST_F(SpritesServiceTest, BeforeTheMappingIsLoadedEveryLookupFails) {
    // The capture has to exist before the lookup, because the warning is logged during the call.
    engine::LogCapture log;
    auto lookup = Sprites()->GetMappedSprite("gloves_big");
    EXPECT_EQ(FailureOf(lookup), "Missing mapped sprite gloves_big");
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "Missing mapped sprite gloves_big"));
}

TEST_F(SpritesServiceTest, TheMappingLoadsAtTheStartAndNamesPlainAndAtlasSprites) {
    // Starting the container loads the mapping; without this the lookup would fail as in the test
    // above.
    container->Start();
    auto gloves = Sprites()->GetMappedSprite("gloves_big");
    ASSERT_TRUE(gloves.IsCompletedSuccessfully()) << FailureOf(gloves);
    EXPECT_EQ(gloves.Result()->Name(), "gloves_big");
    EXPECT_EQ(gloves.Result()->Glyph(), "G");
    // The colour channels are floats, so 232 and 61 of 255 are compared with a small tolerance
    // instead of exactly.
    EXPECT_NEAR(gloves.Result()->Color().R, 232.f / 255.f, 1e-6f);
    EXPECT_NEAR(gloves.Result()->Color().B, 61.f / 255.f, 1e-6f);
    auto rocket = Sprites()->GetMappedSprite("rocket_big");
    ASSERT_TRUE(rocket.IsCompletedSuccessfully()) << FailureOf(rocket);
    // A sprite from an atlas carries its name within the atlas, not the key it was looked up by.
    EXPECT_EQ(rocket.Result()->Name(), "Rocket");
    EXPECT_EQ(rocket.Result()->Size(), engine::Vector2(128.f, 64.f));
}

TEST_F(SpritesServiceTest, ALookupWithoutASpriteFailsAfterItsWarning) {
    container->Start();
    // Cached as a text: the catalog answers it as no sprite and no atlas.
    ASSERT_NE(catalog->LoadAssetAsync<engine::TextAsset>(std::string("Note")).Result(), nullptr);
    // Failure is compared whole with the exception's message, leading space included, and Warns
    // tells whether the same text was also logged as a warning. A sprite in an atlas is named as
    // atlas[sprite], so note_atlas reports Note[Rocket].
    struct Case {
        const char* Key;
        const char* Failure;
        bool Warns;
    } cases[] = {
        {"missing_big", "Missing mapped sprite missing_big", true},
        {"note_big", " Missing sprite Note", true},
        {"note_atlas", " Missing sprite Note[Rocket]", true},
        {"star_big", " Missing sprite PowerupsAtlas[Star]", true}, // the atlas has no such sprite
        // Addresses are content keys: a path is not found, with the catalog's own error.
        {"path_big", "Failed to load asset Sprites/GlovesBig.json", false},
        {"parent_big", "Failed to load asset ../content/Sprites/GlovesBig", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Key);
        // A new capture for each case, so a warning from an earlier lookup cannot count for this
        // one.
        engine::LogCapture log;
        auto lookup = Sprites()->GetMappedSprite(c.Key);
        EXPECT_EQ(FailureOf(lookup), c.Failure);
        EXPECT_EQ(log.Contains(engine::LogType::Warning, c.Failure), c.Warns);
    }
}

class SpritesWithoutTextTest : public SpritesServiceTest {
protected:
    SpritesWithoutTextTest() : SpritesServiceTest("content-sprites-not-text") {}
};

TEST_F(SpritesWithoutTextTest, AMappingThatIsNoTextLeavesTheMappingEmpty) {
    // Loads the address Sprites as a sprite first, which shows that the pack holds an asset there,
    // though not a text.
    ASSERT_NE(catalog->LoadAssetAsync<engine::Sprite>(std::string("Sprites")).Result(), nullptr);
    engine::LogCapture log;
    // A mapping of the wrong type does not make the start throw: it leaves a warning, and later
    // lookups fail as if nothing had been mapped.
    container->Start();
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "Cannot load SpriteMapping file"));
    EXPECT_EQ(FailureOf(Sprites()->GetMappedSprite("gloves_big")), "Missing mapped sprite gloves_big");
}

} // namespace
