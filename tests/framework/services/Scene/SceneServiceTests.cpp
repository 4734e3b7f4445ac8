// The scene service: analytics before each operation, loads through the asset catalog, switches.
#include "engine/core/Scene.h"
#include "framework/services/Scene/ISceneService.h"
#include "framework/services/Scene/SceneDefinition.h"
#include "tests/framework/services/ServicesFixture.h"

namespace {

using Hearthkit::AssetCatalog::AssetAddress;
using Hearthkit::Scene::ISceneService;
using Hearthkit::Scene::SceneDefinition;
using engine::LoadSceneMode;
using Strings = std::vector<std::string>;

// Adds the scene service and lookups for recorded events and open scenes. Loads need frames to
// finish, so tests run the player between a call and its result.
class SceneServiceTest : public servicestest::ServicesTest {
protected:
    SceneServiceTest() { scenes = container->Resolve<ISceneService>(); }

    // The name is what analytics reports and the key is what the catalog loads. They differ in
    // these tests, LevelScene against Level, so a mix-up of the two shows.
    static std::shared_ptr<SceneDefinition> Definition(std::string name, std::string key) {
        return std::make_shared<SceneDefinition>(std::move(name), AssetAddress(std::move(key)));
    }
    // Reads the nth event of that name. A missing event or parameter gives a marker text, so the
    // comparison fails readably instead of following a null pointer. The parameter must hold a
    // string, or std::get throws.
    std::string Param(const std::string& event, const std::string& key, std::size_t nth = 0) {
        const auto* found = analytics->Find(event, nth);
        if (!found) return "<no event>";
        const auto* value = found->Parameters.Find(key);
        return value ? std::get<std::string>(*value) : "<no parameter>";
    }
    // Each match adds one, so a scene open twice counts as 2 and a duplicate load is noticed.
    int OpenCount(const std::string& name) {
        int count = 0;
        for (const auto& scene : player.Scenes().OpenScenes()) count += scene->Name() == name;
        return count;
    }

    std::shared_ptr<ISceneService> scenes;
    std::shared_ptr<SceneDefinition> level = Definition("LevelScene", "Level");
};

TEST_F(SceneServiceTest, ALoadReportsFirstAndLoadsActivatedAtPriority100) {
    auto loading = scenes->LoadSceneAsync(level, LoadSceneMode::Additive);
    // No frame has run yet: both the event and the load request are made inside the call, and only
    // the completion waits.
    EXPECT_EQ(analytics->Names(), Strings{"SCENE_LOADED"});
    EXPECT_EQ(Param("SCENE_LOADED", "scene_loaded"), "LevelScene");
    ASSERT_EQ(assets.SceneLoads().size(), 1u);
    const auto& asked = assets.SceneLoads()[0];
    EXPECT_EQ(asked.Key, "Level");
    EXPECT_EQ(asked.Mode, LoadSceneMode::Additive);
    EXPECT_TRUE(asked.ActivateOnLoad);
    EXPECT_EQ(asked.Priority, 100);
    EXPECT_FALSE(loading.IsCompleted());
    player.RunFrame();
    EXPECT_TRUE(loading.IsCompletedSuccessfully());
    EXPECT_EQ(OpenCount("Level"), 1);
}

TEST_F(SceneServiceTest, SwitchingASceneToItselfUnloadsItThenLoadsItAgain) {
    (void)scenes->LoadSceneAsync(level, LoadSceneMode::Additive);
    player.RunFrame();
    // Drops the event of the preparing load, so the later list holds only what the switch reports.
    analytics->Events.clear();

    auto other = Definition("LevelScene", "Level"); // the same address in another definition
    auto switching = scenes->SwitchSceneAsync(level, other, LoadSceneMode::Additive);
    player.RunFrames(3);
    ASSERT_TRUE(switching.IsCompletedSuccessfully()) << FailureOf(switching);
    // The switch reports itself first, then its unload and load each report as they would when
    // called alone.
    EXPECT_EQ(analytics->Names(), (Strings{"SCENE_SWITCHED", "SCENE_UNLOADED", "SCENE_LOADED"}));
    EXPECT_EQ(Param("SCENE_SWITCHED", "scene_loaded"), "LevelScene");
    EXPECT_EQ(Param("SCENE_SWITCHED", "scene_unloaded"), "LevelScene");
    EXPECT_EQ(OpenCount("Level"), 1);
    // Two loads and one release: the scene was really reloaded although both definitions share one
    // address, and one copy remains open.
    EXPECT_EQ(assets.LoadCount("Level"), 2);
    EXPECT_EQ(assets.ReleaseCount("Level"), 1);
}

TEST_F(SceneServiceTest, FailuresPassThroughAfterTheirEvent) {
    // Unloading what was never loaded throws at the call, after its event.
    try {
        (void)scenes->UnloadSceneAsync(level);
        ADD_FAILURE() << "must throw at the call";
    } catch (const engine::Exception& e) {
        // The message names the asset key, Level, and not the definition name, LevelScene.
        EXPECT_STREQ(e.what(), "Scene ´Level´ cannot be unloaded as it was not loaded");
    }
    EXPECT_EQ(analytics->Names(), Strings{"SCENE_UNLOADED"});
    EXPECT_THROW((void)scenes->LoadSceneAsync(Definition("Keyless", ""), LoadSceneMode::Additive), engine::NullReferenceException);

    (void)scenes->LoadSceneAsync(level, LoadSceneMode::Additive);
    player.RunFrame();
    analytics->Events.clear();
    auto twice = scenes->LoadSceneAsync(level, LoadSceneMode::Additive);
    // Unlike the unload above, a repeated load fails inside its task, so the call returns normally
    // and the event has already been recorded.
    EXPECT_EQ(FailureOf(twice), "Scene Level is already Loaded");
    EXPECT_EQ(analytics->Names(), Strings{"SCENE_LOADED"});

    // A switch carries every failure in its task; a failed unload skips the load.
    analytics->Events.clear();
    auto menu = Definition("MenuScene", "Menu");
    auto switching = scenes->SwitchSceneAsync(menu, level, LoadSceneMode::Additive);
    // Menu was never loaded. The same failure that is thrown by a direct unload arrives here in
    // the task of the switch.
    EXPECT_EQ(FailureOf(switching), "Scene ´Menu´ cannot be unloaded as it was not loaded");
    EXPECT_EQ(analytics->Names(), (Strings{"SCENE_SWITCHED", "SCENE_UNLOADED"}));
    // The one load is the earlier successful one. Neither the refused repeat nor the broken switch
    // added another.
    EXPECT_EQ(assets.LoadCount("Level"), 1);
}

} // namespace
