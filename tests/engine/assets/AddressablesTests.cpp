// Addressed assets and scenes loaded and released by key, and the test controls over their loads.
#include "engine/assets/Addressables.h"
#include "engine/content/TextAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneTemplate.h"
#include "engine/render/SpriteAtlas.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using engine::Addressables;
using engine::AssetObject;
using engine::AsyncOperationStatus;
using engine::LoadSceneMode;

// Gives each test its own content database, headless player and Addressables, with one scene
// already open. Asset loads finish within the call unless a rule delays them, while scene loads
// need a frame, so the tests step the player by hand with RunFrame.
class AddressablesTest : public ::testing::Test {
protected:
    AddressablesTest()
        : content(std::filesystem::path(TW_SOURCE_DIR) / "tests/fixtures/content-assets"), player(Headless()), assets(content, player) {
        // The player's scenes get their templates from the content here, before a test loads a
        // scene by key. Base stays open beside additive scenes, so that unloading one of them does
        // not hit the refusal to unload the last scene.
        engine::SceneTemplate::Install(player.Scenes(), content);
        base = player.Scenes().CreateScene("Base");
    }
    // Static because it runs in the constructor's initializer list, before the members are built.
    static engine::PlayerSettings Headless() {
        engine::PlayerSettings settings;
        settings.Headless = true;
        return settings;
    }
    // For loads that must be finished when the call returns: no frame is run here. The checks do
    // not stop the test, so a failed load still reaches the cast and the caller gets its outcome.
    template <class T>
    std::shared_ptr<T> LoadNow(const std::string& key) {
        auto operation = assets.LoadAssetAsync<T>(key);
        EXPECT_TRUE(operation.IsDone()) << key;
        EXPECT_EQ(operation.Status(), AsyncOperationStatus::Succeeded) << key;
        return operation.Result().template As<T>();
    }

    // The order matters: members are built from top to bottom and destroyed in reverse. `assets`
    // is given the other two, so it has to come after them and go before them.
    engine::content::ContentDatabase content;
    engine::Player player;
    Addressables assets;
    std::shared_ptr<engine::Scene> base;
};

TEST_F(AddressablesTest, AssetsOfEveryKindLoadAtOnceByKey) {
    auto crate = LoadNow<const engine::ObjectTemplate>("Crate");
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->Name(), "Crate");
    EXPECT_EQ(LoadNow<engine::TextAsset>("Note")->Text(), "coin,Sprites/coin\ngem,gem,Atlas");
    auto coin = LoadNow<engine::Sprite>("Coin");
    EXPECT_EQ(coin->Name(), "coin");
    EXPECT_EQ(coin->Size().X, 64.f);
    auto atlas = LoadNow<engine::SpriteAtlas>("Atlas");
    ASSERT_NE(atlas->GetSprite("star"), nullptr);
    EXPECT_EQ(atlas->GetSprite("star")->Size().Y, 8.f);
    // An unknown sprite name gives null and does not throw, unlike a failed load, which is
    // reported on its operation.
    EXPECT_EQ(atlas->GetSprite("none"), nullptr);
    EXPECT_EQ(Addressables::Main(), &assets);
    // Four keys were loaded: Crate, Note, Coin and Atlas. Fetching sprites out of the atlas does
    // not count as a load.
    EXPECT_EQ(assets.TotalLoads(), 4);
}

TEST_F(AddressablesTest, KeysThatNameNoAssetOfTheTypeFail) {
    // AsScene picks the kind of load the key is tried with: as a scene, or as a sprite.
    struct Case {
        const char* Key;
        bool AsScene;
    };
    // Paths, even of files that exist, are not keys; a scene is not an asset; a text is not a sprite.
    for (const auto& [key, asScene] : {Case{"Missing", false}, Case{"Sprites/Coin", false}, Case{"../content-assets/Note", false},
                                       Case{"Note.json", false}, Case{"Level", false}, Case{"Note", false}, Case{"Scenes/Level", true},
                                       Case{"Crate", true}}) {
        if (asScene) {
            auto operation = assets.LoadSceneAsync(key, LoadSceneMode::Additive);
            // Even a scene key that names nothing is checked after a frame, whereas the asset
            // loads below have failed by the time the call returns.
            player.RunFrame();
            EXPECT_EQ(operation.Status(), AsyncOperationStatus::Failed) << key;
        } else {
            auto operation = assets.LoadAssetAsync<engine::Sprite>(key);
            EXPECT_TRUE(operation.IsDone()) << key;
            EXPECT_EQ(operation.Status(), AsyncOperationStatus::Failed) << key;
            // The cause is kept on the operation. Its task completes normally with an empty
            // result, so code that awaits the task must check the result or the status; it gets no
            // exception.
            EXPECT_NE(operation.OperationException(), nullptr) << key;
            auto task = operation.Task();
            EXPECT_TRUE(task.IsCompletedSuccessfully()) << key; // an ordinary failure does not fault the task
            EXPECT_FALSE(task.Result()) << key;
        }
    }
    // A failed load takes no reference, so a caller has nothing to release after one.
    EXPECT_EQ(assets.HeldAssetReferences(), 0);
}

TEST_F(AddressablesTest, EachLoadHoldsAReferenceAndTheLastReleaseLetsTheContentForgetIt) {
    // The operation is a temporary and is dropped at once. The reference is counted by `assets`
    // and lasts until Release is called, not as long as the operation.
    auto first = assets.LoadAssetAsync<engine::TextAsset>("Note").Result();
    auto second = assets.LoadAssetAsync<engine::TextAsset>("Note").Result();
    EXPECT_EQ(first, second); // the content database's one copy
    EXPECT_EQ(assets.HeldAssetReferences(), 2);
    // Release goes by the asset, not by the load: both pointers are the same object, so either
    // could be given here. The count falls from 2 to 1 and the content keeps its copy.
    assets.Release(first);
    EXPECT_TRUE(content.IsLoaded("Note"));
    assets.Release(second);
    EXPECT_FALSE(content.IsLoaded("Note"));
    // These are running totals: releasing does not lower the load count.
    EXPECT_EQ(assets.LoadCount("Note"), 2);
    EXPECT_EQ(assets.ReleaseCount("Note"), 2);

    engine::LogCapture log;
    // The pointer itself is still valid, but no reference is counted for it. This call and the one
    // with an empty asset each log a warning, and neither raises the release count.
    assets.Release(first); // nothing held any more
    assets.Release(AssetObject());
    EXPECT_EQ(log.Count(engine::LogType::Warning), 2u);
    EXPECT_EQ(assets.ReleaseCount("Note"), 2);
}

TEST_F(AddressablesTest, LoadRulesDelayHoldFailOrFaultALoad) {
    // Rules go by key and must be set before the load they are meant for.
    assets.SetLoadRule("Note", Addressables::LoadRule::AfterFrames(2));
    assets.SetLoadRule("Coin", Addressables::LoadRule::OnCommand());
    assets.SetLoadRule("Atlas", Addressables::LoadRule::Failing("no atlas"));
    assets.SetLoadRule("Crate", Addressables::LoadRule::FaultingTask("broken"));
    auto note = assets.LoadAssetAsync<engine::TextAsset>("Note");
    auto coin = assets.LoadAssetAsync<engine::Sprite>("Coin");
    auto atlas = assets.LoadAssetAsync<engine::SpriteAtlas>("Atlas");
    auto crate = assets.LoadAssetAsync<const engine::ObjectTemplate>("Crate");

    // Failing and FaultingTask both leave the operation failed without a frame being run. They
    // differ in the task: the first completes normally, the second carries the exception to
    // whoever awaits it.
    EXPECT_EQ(atlas.Status(), AsyncOperationStatus::Failed);
    EXPECT_TRUE(atlas.Task().IsCompletedSuccessfully());
    EXPECT_EQ(crate.Status(), AsyncOperationStatus::Failed);
    EXPECT_TRUE(crate.Task().IsFaulted());
    EXPECT_THROW(std::rethrow_exception(crate.Task().Exception()), engine::Exception);

    // AfterFrames(2) is still pending after the first frame and done after the second.
    player.RunFrame();
    EXPECT_FALSE(note.IsDone());
    player.RunFrame();
    EXPECT_EQ(note.Status(), AsyncOperationStatus::Succeeded);
    EXPECT_FALSE(coin.IsDone());
    player.RunFrames(5);
    EXPECT_FALSE(coin.IsDone());
    // The return value is the number of loads let go: one the first time, none once nothing is
    // held. The frames run before it had no effect on the held load.
    EXPECT_EQ(assets.CompleteHeld("Coin"), 1);
    EXPECT_EQ(coin.Status(), AsyncOperationStatus::Succeeded);
    EXPECT_EQ(assets.CompleteHeld("Coin"), 0);

    assets.ClearLoadRules();
    EXPECT_TRUE(assets.LoadAssetAsync<engine::SpriteAtlas>("Atlas").IsDone());
    // The earlier attempt that failed by rule counts as well, so this successful load is the
    // second.
    EXPECT_EQ(assets.LoadCount("Atlas"), 2);
}

// Every return to the menu loads a scene: the record of the loads keeps the latest only, and the
// counts count them all.
TEST_F(AddressablesTest, TheSceneLoadRecordKeepsTheLatestLoads) {
    // 36 more loads than the record holds. Each load's index is passed as its priority, so the
    // record shows which were dropped: 0 to 35 are gone, and the oldest one left is 36.
    const int loads = static_cast<int>(engine::Addressables::SceneLoadHistory) + 36;
    for (int i = 0; i < loads; ++i) {
        auto loading = assets.LoadSceneAsync("Level", LoadSceneMode::Single, true, i);
        player.RunFrame();
        ASSERT_EQ(loading.Status(), AsyncOperationStatus::Succeeded) << "load " << i;
    }
    EXPECT_EQ(assets.LoadCount("Level"), loads);
    ASSERT_EQ(assets.SceneLoads().size(), engine::Addressables::SceneLoadHistory);
    EXPECT_EQ(assets.SceneLoads().front().Priority, 36);
    EXPECT_EQ(assets.SceneLoads().back().Priority, loads - 1);
}

TEST_F(AddressablesTest, SceneLoadsOnTheNextFrameAndUnloadsByItsInstance) {
    auto loading = assets.LoadSceneAsync("Level", LoadSceneMode::Additive, true, 7);
    EXPECT_FALSE(loading.IsDone());
    player.RunFrame();
    ASSERT_EQ(loading.Status(), AsyncOperationStatus::Succeeded);
    // The instance is a handle to the loaded scene. This copy also reports the unload further
    // down, without being fetched again.
    auto instance = loading.Result();
    ASSERT_TRUE(instance.IsLoaded());
    EXPECT_EQ(instance.Scene()->Name(), "Level");
    EXPECT_EQ(instance.Priority(), 7);
    ASSERT_EQ(assets.SceneLoads().size(), 1u);
    EXPECT_EQ(assets.SceneLoads()[0].Priority, 7);
    EXPECT_TRUE(assets.SceneLoads()[0].ActivateOnLoad);

    auto unloading = assets.UnloadSceneAsync(instance);
    // Unloading a built scene takes a frame, as loading it does.
    EXPECT_FALSE(unloading.IsDone());
    player.RunFrame();
    EXPECT_EQ(unloading.Status(), AsyncOperationStatus::Succeeded);
    EXPECT_FALSE(instance.IsLoaded());
    EXPECT_EQ(player.Scenes().GetSceneByName("Level"), nullptr);
    EXPECT_EQ(assets.ReleaseCount("Level"), 1);
    // Its scene is gone: a second unload has nothing to do.
    EXPECT_EQ(assets.UnloadSceneAsync(instance).Status(), AsyncOperationStatus::Succeeded);
}

TEST_F(AddressablesTest, ASceneLoadedWithActivationOffIsBuiltOnlyWhenActivated) {
    auto loading = assets.LoadSceneAsync("Level", LoadSceneMode::Additive, false);
    player.RunFrame();
    ASSERT_EQ(loading.Status(), AsyncOperationStatus::Succeeded);
    auto instance = loading.Result();
    // Success here means ready to activate. The scene does not exist yet, so its name finds
    // nothing until ActivateAsync has been called and a frame has run.
    EXPECT_FALSE(instance.IsLoaded());
    EXPECT_EQ(player.Scenes().GetSceneByName("Level"), nullptr);

    auto activation = instance.ActivateAsync();
    player.RunFrame();
    EXPECT_TRUE(activation.IsCompletedSuccessfully());
    EXPECT_TRUE(instance.IsLoaded());

    // Released before it was activated: it never builds.
    auto idle = assets.LoadSceneAsync("Menu", LoadSceneMode::Additive, false);
    player.RunFrame();
    // There is no built scene to take down, so this finishes at once, without a frame. Activating
    // the instance afterwards gives a faulted task.
    EXPECT_EQ(assets.UnloadSceneAsync(idle.Result()).Status(), AsyncOperationStatus::Succeeded);
    EXPECT_TRUE(idle.Result().ActivateAsync().IsFaulted());
    player.RunFrame();
    EXPECT_EQ(player.Scenes().GetSceneByName("Menu"), nullptr);
}

TEST_F(AddressablesTest, SceneRulesAndTheEnginesRefusalFailTheOperation) {
    assets.SetLoadRule("Menu", Addressables::LoadRule::OnCommand());
    auto menu = assets.LoadSceneAsync("Menu", LoadSceneMode::Additive);
    player.RunFrames(3);
    EXPECT_FALSE(menu.IsDone());
    // Letting the load go does not build the scene by itself; the next frame does.
    assets.CompleteHeld("Menu");
    player.RunFrame();
    EXPECT_TRUE(menu.Result().IsLoaded());

    // Single mode replaces Base and Menu; the last open scene cannot be unloaded.
    auto level = assets.LoadSceneAsync("Level", LoadSceneMode::Single);
    player.RunFrame();
    EXPECT_FALSE(menu.Result().IsLoaded());
    auto refused = assets.UnloadSceneAsync(level.Result());
    // The refusal is known at once, before a frame is run, and leaves the scene loaded.
    EXPECT_EQ(refused.Status(), AsyncOperationStatus::Failed);
    EXPECT_TRUE(level.Result().IsLoaded());
}

} // namespace

namespace {
// Holds its own operation while it waits on it, as a caller that reads the status afterwards does.
engine::Task<> AwaitHolding(engine::AsyncOperationHandle<engine::SceneInstance> operation, std::shared_ptr<int> sentinel, bool* resumed) {
    // The parameters live in the coroutine's frame, so the operation and the sentinel last as long
    // as the frame does. The line after the await runs only if the waiter is resumed, which
    // `resumed` records.
    auto loading = operation.Task();
    co_await loading;
    *resumed = operation.IsDone() && sentinel != nullptr;
}
} // namespace

// An operation still in flight when the system shuts down will never complete: its waiters are let
// go without being resumed, and what they hold is freed (a waiter holding its own operation would
// otherwise keep itself alive).
TEST(AddressablesShutdown, AnOperationStillInFlightLetsItsWaitersGo) {
    engine::content::ContentDatabase content(std::filesystem::path(TW_SOURCE_DIR) / "tests/fixtures/content-assets");
    engine::PlayerSettings settings;
    settings.Headless = true;
    engine::Player player(settings);
    engine::SceneTemplate::Install(player.Scenes(), content);
    player.Scenes().CreateScene("Base");
    // Held by pointer, not by the fixture, so that it can be destroyed while the player and the
    // content live on.
    auto assets = std::make_unique<Addressables>(content, player);
    auto sentinel = std::make_shared<int>(0);
    std::weak_ptr<int> held = sentinel;
    bool resumed = false;
    // The sentinel is moved in, which leaves the coroutine's frame with the only strong reference.
    // `held` therefore expires exactly when that frame is freed.
    engine::Forget(AwaitHolding(assets->LoadSceneAsync("Level", LoadSceneMode::Additive, true, 0), std::move(sentinel), &resumed));
    // Shows that the waiter is suspended and still holds the sentinel; without this, the check
    // after the reset would prove nothing.
    ASSERT_FALSE(held.expired());
    assets.reset();
    EXPECT_TRUE(held.expired()) << "the waiting frame was released";
    player.RunFrame(); // the engine's own load still finishes; nobody is resumed by it
    EXPECT_FALSE(resumed);
}
