// The asset catalog over the addressed-asset system: caches by key, merged overlapping loads, the
// scene rules and the release on restart.
#include "engine/content/TextAsset.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"
#include "framework/core/AppRestart/Events/AppWillRestartEvent.h"
#include "framework/services/AssetCatalog/AssetCatalogService.h"
#include "tests/framework/services/ServicesFixture.h"

namespace {

using Hearthkit::AssetCatalog::AssetAddress;
using Hearthkit::AssetCatalog::AssetCatalogReleaseOption;
using engine::Addressables;
using engine::LoadSceneMode;
using engine::TextAsset;

// Gives the tests two shorthands over the catalog, the fake asset system, the player, the bus and
// the log that the base fixture supplies.
class AssetCatalogTest : public servicestest::ServicesTest {
protected:
    // The task comes back still open unless the load is refused: a scene needs a player frame to
    // finish, so a test keeps the task, runs the frame and then looks at the result.
    engine::Task<engine::SceneInstance> LoadScene(const std::string& key, bool activate = true) {
        return catalog->LoadSceneAsync(AssetAddress(key), LoadSceneMode::Additive, activate, 100);
    }
    // Asks the player's own scene list and not the catalog, so a scene that the catalog has
    // forgotten but left open still shows up.
    bool IsOpen(const std::string& name) { return player.Scenes().GetSceneByName(name) != nullptr; }
};

TEST_F(AssetCatalogTest, LoadsOfOneKeyByKeyOrByAnyAddressShareOneCachedLoad) {
    auto byKey = catalog->LoadAssetAsync<TextAsset>(std::string("Note"));
    ASSERT_TRUE(byKey.IsCompletedSuccessfully()); // at once
    AssetAddress first("Note"), second("Note");
    auto byFirst = catalog->LoadAssetAsync<TextAsset>(first);
    auto bySecond = catalog->LoadAssetAsync<TextAsset>(second);
    // Compares pointers: the three callers must hold the very same object, not equal copies of the
    // note.
    EXPECT_EQ(byFirst.Result(), byKey.Result());
    EXPECT_EQ(bySecond.Result(), byKey.Result());
    // Two different address objects with the same key count as one cache entry, so three calls
    // make one load.
    EXPECT_EQ(assets.LoadCount("Note"), 1);

    // Another type of the cached object gives nothing and leaves it cached.
    auto asSprite = catalog->LoadAssetAsync<engine::Sprite>(first);
    // A wrong type on a cached key is a success with a null result, not a failed task, so callers
    // have to check the pointer too.
    ASSERT_TRUE(asSprite.IsCompletedSuccessfully());
    EXPECT_EQ(asSprite.Result(), nullptr);
    EXPECT_EQ(catalog->LoadAssetAsync<TextAsset>(first).Result(), byKey.Result());
    EXPECT_EQ(assets.LoadCount("Note"), 1);
}

TEST_F(AssetCatalogTest, OverlappingLoadsOfOneKeyAwaitTheSameLoad) {
    // Holds the load open until CompleteHeld. The note in the test above was ready at once, and a
    // load that is ready at once leaves no time for a second call to overlap.
    assets.SetLoadRule("Coin", Addressables::LoadRule::OnCommand());
    auto first = catalog->LoadAssetAsync<const engine::ObjectTemplate>(std::string("Coin"));
    auto second = catalog->LoadAssetAsync<const engine::ObjectTemplate>(AssetAddress("Coin"));
    EXPECT_FALSE(first.IsCompleted());
    EXPECT_FALSE(second.IsCompleted());
    // A single completion answers both callers, which shows that the second call joined the first
    // load and did not queue one of its own.
    assets.CompleteHeld("Coin");
    ASSERT_TRUE(first.IsCompletedSuccessfully());
    ASSERT_NE(first.Result(), nullptr);
    EXPECT_EQ(second.Result(), first.Result());
    EXPECT_EQ(assets.LoadCount("Coin"), 1);
    // Two callers, one reference: a merged load takes one reference on the asset, not one for each
    // caller.
    EXPECT_EQ(assets.HeldAssetReferences(), 1);
}

// Overlapping loads of one key for different types share the load, and each caller is answered by
// the type it asked for: the text callers get the text although the sprite load was first.
TEST_F(AssetCatalogTest, OverlappingLoadsOfOneKeyForDifferentTypesAnswerEachByItsOwnType) {
    assets.SetLoadRule("Note", Addressables::LoadRule::OnCommand());
    auto asSprite = catalog->LoadAssetAsync<engine::Sprite>(std::string("Note"));
    auto asText = catalog->LoadAssetAsync<TextAsset>(std::string("Note"));
    auto asTextAgain = catalog->LoadAssetAsync<TextAsset>(AssetAddress("Note"));
    assets.CompleteHeld("Note"); // the sprite load fails: the note is no sprite
    // The caller whose type the load was started for gets the failure. The text callers must not
    // inherit it, so a new load for their type follows.
    EXPECT_EQ(FailureOf(asSprite), "Failed to load asset Note");
    assets.CompleteHeld("Note"); // the text callers' own load, one for both
    ASSERT_TRUE(asText.IsCompletedSuccessfully()) << FailureOf(asText);
    ASSERT_NE(asText.Result(), nullptr);
    EXPECT_EQ(asTextAgain.Result(), asText.Result());
    // One load as a sprite and one as text; the second text caller adds none.
    EXPECT_EQ(assets.LoadCount("Note"), 2);

    // The other way round: the text load serves, and the sprite caller gets nothing, as from the cache.
    assets.ClearLoadRules();
    // Empties the cache so that the next text load has to reach the system. The load counter runs
    // on, which is why the last count is 3: two from above and one new.
    catalog->ReleaseAll(AssetCatalogReleaseOption::All);
    // A load of two frames leaves room for the sprite call to arrive while the text load is under
    // way; the three frames run below are enough to finish it.
    assets.SetLoadRule("Note", Addressables::LoadRule::AfterFrames(2));
    auto text = catalog->LoadAssetAsync<TextAsset>(std::string("Note"));
    auto sprite = catalog->LoadAssetAsync<engine::Sprite>(std::string("Note"));
    player.RunFrames(3);
    ASSERT_TRUE(text.IsCompletedSuccessfully()) << FailureOf(text);
    EXPECT_NE(text.Result(), nullptr);
    // Here the shared load succeeded, so the sprite caller ends with null and no error, where it
    // failed above when its own type was the one being loaded.
    ASSERT_TRUE(sprite.IsCompletedSuccessfully()) << FailureOf(sprite);
    EXPECT_EQ(sprite.Result(), nullptr);
    EXPECT_EQ(assets.LoadCount("Note"), 3);
}

TEST_F(AssetCatalogTest, FailedAssetLoadsFailTheirTaskAndCacheNothing) {
    // The two rules fail in different ways: one makes the catalog word the error itself, the other
    // brings a task with an error of its own, whose text must reach the caller unchanged.
    assets.SetLoadRule("Note", Addressables::LoadRule::Failing());
    assets.SetLoadRule("Plain", Addressables::LoadRule::FaultingTask("disk on fire"));
    EXPECT_EQ(FailureOf(catalog->LoadAssetAsync<TextAsset>(std::string("Note"))), "Failed to load asset Note");
    EXPECT_EQ(FailureOf(catalog->LoadAssetAsync<TextAsset>(std::string("Plain"))), "disk on fire"); // passed through
    EXPECT_EQ(FailureOf(catalog->LoadAssetAsync<TextAsset>(std::string("Content/Note.json"))),
              "Failed to load asset Content/Note.json"); // a path is no key
    // With the rules gone the same key must load. If the failure had been cached, the call would
    // fail again or the count would stay at 1.
    assets.ClearLoadRules();
    EXPECT_TRUE(catalog->LoadAssetAsync<TextAsset>(std::string("Note")).IsCompletedSuccessfully());
    EXPECT_EQ(assets.LoadCount("Note"), 2);
}

// The exception leaves the call itself and not a failed task, so a caller that drops the task
// still notices the mistake.
TEST_F(AssetCatalogTest, AnAddressWithoutAKeyThrowsAtTheCall) {
    const AssetAddress none;
    EXPECT_THROW((void)catalog->LoadAssetAsync<TextAsset>(none), engine::NullReferenceException);
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "AssetAddress has no runtime key defined"));
    // Drops the warning of the asset load, so that the count of zero below speaks for the three
    // calls that follow.
    log.Clear();
    EXPECT_THROW((void)catalog->LoadSceneAsync(none, LoadSceneMode::Additive, true, 100), engine::NullReferenceException);
    EXPECT_THROW((void)catalog->UnloadSceneAsync(none, true), engine::NullReferenceException);
    EXPECT_THROW((void)catalog->ReleaseAsset(none), engine::NullReferenceException);
    EXPECT_EQ(log.Count(engine::LogType::Warning), 0u); // only the asset load warns
    // The key is checked before anything is asked of the asset system, so no load was counted.
    EXPECT_EQ(assets.TotalLoads(), 0);
}

TEST_F(AssetCatalogTest, ASceneLoadsOnceAndUnloadsOnce) {
    auto loading = LoadScene("Level");
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "Loading scene Level"));
    // The scene opens during a frame; before it the task is still under way.
    player.RunFrame();
    ASSERT_TRUE(loading.IsCompletedSuccessfully());
    EXPECT_TRUE(loading.Result().IsLoaded());

    // A repeated load reports through its task, while the repeated unload further down throws at
    // the call. Callers have to handle the two differently.
    EXPECT_EQ(FailureOf(LoadScene("Level")), "Scene Level is already Loaded");
    auto unloading = catalog->UnloadSceneAsync(AssetAddress("Level"), true);
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "Unloading scene Level"));
    player.RunFrame();
    EXPECT_TRUE(unloading.IsCompletedSuccessfully());
    EXPECT_FALSE(IsOpen("Level"));
    // Written as a try block because the message is compared as well. The scene was unloaded by
    // address and is now named by plain key, so both forms must lead to the same entry.
    try {
        (void)catalog->UnloadSceneAsync(std::string("Level"), true);
        ADD_FAILURE() << "a second unload must throw at the call";
    } catch (const engine::Exception& e) {
        EXPECT_STREQ(e.what(), "Scene ´Level´ cannot be unloaded as it was not loaded");
    }
}

TEST_F(AssetCatalogTest, AnOverlappingSceneLoadFailsAndAFailedLoadGivesTheKeyBack) {
    assets.SetLoadRule("Level", Addressables::LoadRule::OnCommand());
    auto first = LoadScene("Level");
    EXPECT_EQ(FailureOf(LoadScene("Level")), "Scene Level is already Loaded"); // reserved while it loads
    assets.CompleteHeld("Level");
    // Completing the held load is not enough: the scene still needs a frame to open.
    player.RunFrame();
    EXPECT_TRUE(first.Result().IsLoaded());
    // The refused second call was turned away by the catalog and did not reach the asset system.
    EXPECT_EQ(assets.LoadCount("Level"), 1);

    assets.SetLoadRule("Menu", Addressables::LoadRule::Failing());
    // The key is reserved when a load starts, so a failure has to free it. Otherwise the retry
    // below would be told that the scene is already loaded.
    EXPECT_EQ(FailureOf(LoadScene("Menu")), "Failed to load scene ´Menu´");
    assets.ClearLoadRules();
    auto again = LoadScene("Menu");
    player.RunFrame();
    EXPECT_TRUE(again.IsCompletedSuccessfully());
    EXPECT_TRUE(IsOpen("Menu"));
}

TEST_F(AssetCatalogTest, ASceneLoadedWithoutActivationIsUnloadedBeforeItsFailure) {
    // Passing false asks for a scene that is loaded but not activated. The catalog treats that
    // outcome as a failed load.
    auto loading = LoadScene("Level", false);
    player.RunFrame();
    EXPECT_EQ(FailureOf(loading), "Failed to load scene ´Level´");
    // The release has been made by the time the caller sees the failure; closing the scene may
    // take the frames that follow.
    EXPECT_EQ(assets.ReleaseCount("Level"), 1);
    player.RunFrames(2);
    EXPECT_FALSE(IsOpen("Level"));
    auto again = LoadScene("Level");
    player.RunFrame();
    EXPECT_TRUE(again.IsCompletedSuccessfully()); // nothing was left reserved or cached
}

TEST_F(AssetCatalogTest, ReleaseOptionsReleaseTheirCacheOnly) {
    // Releasing a key that is not cached answers false and passes nothing on to the asset system.
    EXPECT_FALSE(catalog->ReleaseAsset(std::string("Note")));
    EXPECT_EQ(assets.TotalReleases(), 0);

    (void)catalog->LoadAssetAsync<TextAsset>(std::string("Note"));
    auto scene = LoadScene("Level");
    player.RunFrame();
    // Loads one asset and one scene, then releases the scenes alone: the scene must close while
    // the note keeps its reference and its cache entry.
    catalog->ReleaseAll(AssetCatalogReleaseOption::SceneInstances);
    player.RunFrame();
    EXPECT_FALSE(IsOpen("Level"));
    EXPECT_EQ(assets.ReleaseCount("Note"), 0);
    (void)catalog->LoadAssetAsync<TextAsset>(std::string("Note"));
    EXPECT_EQ(assets.LoadCount("Note"), 1); // still cached

    // The first release gives the reference back and drops the entry, so the second finds nothing
    // and returns false without a further release.
    EXPECT_TRUE(catalog->ReleaseAsset(AssetAddress("Note")));
    EXPECT_EQ(assets.ReleaseCount("Note"), 1);
    EXPECT_FALSE(catalog->ReleaseAsset(AssetAddress("Note")));

    (void)catalog->LoadAssetAsync<TextAsset>(std::string("Note"));
    (void)LoadScene("Level");
    player.RunFrame();
    // Both caches are filled again before this call. The scene could be loaded a second time
    // because the earlier release also freed its key.
    catalog->ReleaseAll(AssetCatalogReleaseOption::All);
    player.RunFrame();
    EXPECT_EQ(assets.HeldAssetReferences(), 0);
    EXPECT_FALSE(IsOpen("Level"));
}

TEST_F(AssetCatalogTest, TheRestartReleasesEverythingAndTheNextLoadsReachTheSystemAgain) {
    auto note = catalog->LoadAssetAsync<TextAsset>(std::string("Note")).Result();
    (void)catalog->LoadAssetAsync<const engine::ObjectTemplate>(std::string("Coin"));
    auto scene = LoadScene("Level");
    player.RunFrame();

    auto restart = bus->Dispatch(Hearthkit::AppRestart::Events::AppWillRestartEvent{});
    // The handler has finished by the time the dispatch returns, so the references below can be
    // checked without running a frame.
    EXPECT_TRUE(restart.IsCompletedSuccessfully());
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "Releasing all assets and scenes because the application will restart"));
    EXPECT_EQ(assets.HeldAssetReferences(), 0);
    // Two assets and one scene were loaded, which makes three releases in total.
    EXPECT_EQ(assets.ReleaseCount("Note") + assets.ReleaseCount("Coin") + assets.ReleaseCount("Level"), 3);
    // The scene was released above but needs a frame to close.
    player.RunFrame();
    EXPECT_FALSE(IsOpen("Level"));

    EXPECT_NE(catalog->LoadAssetAsync<TextAsset>(std::string("Note")).Result(), nullptr);
    // One load from before the restart and one after it: the cache was really emptied and did not
    // hand out the released note.
    EXPECT_EQ(assets.LoadCount("Note"), 2);
    auto again = LoadScene("Level");
    player.RunFrame();
    EXPECT_TRUE(again.IsCompletedSuccessfully());
}

// Every call into the addressed-asset system passes a seam; a release that throws fails the restart
// and leaves its cache as it was.
class RefusingCatalog final : public Hearthkit::AssetCatalog::AssetCatalogService {
public:
    using AssetCatalogService::AssetCatalogService;
    int Releases = 0;

protected:
    // Counts before it throws, so a test can tell a refused release from one that was not
    // attempted.
    void CatalogRelease(const engine::AssetObject&) override {
        ++Releases;
        throw engine::InvalidOperationException("release refused");
    }
};

TEST_F(AssetCatalogTest, AReleaseThatThrowsFailsTheRestartAndKeepsTheCache) {
    // Built on the fixture's bus, so the restart event dispatched below reaches this catalog.
    auto refusing = std::make_shared<RefusingCatalog>(std::make_shared<Hearthkit::AssetCatalog::AssetCatalogModel>(), bus);
    refusing->Initialize();
    (void)refusing->LoadAssetAsync<TextAsset>(std::string("Note"));

    auto restart = bus->Dispatch(Hearthkit::AppRestart::Events::AppWillRestartEvent{});
    // The error of the release comes through the dispatch unchanged, so whoever sends the restart
    // event sees why it failed.
    EXPECT_EQ(FailureOf(restart), "release refused");
    EXPECT_EQ(refusing->Releases, 1);
    // A key that had left the cache would give false here. The exception shows that the entry is
    // still there and that the release was tried again, which the count of 2 confirms.
    EXPECT_THROW(refusing->ReleaseAsset(std::string("Note")), engine::InvalidOperationException); // still cached
    EXPECT_EQ(refusing->Releases, 2);
}

} // namespace
