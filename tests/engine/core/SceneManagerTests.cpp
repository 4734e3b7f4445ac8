// Scene loads (single and additive), unloads and the scene kept across loads.
#include "engine/core/SceneManager.h"
#include "tests/engine/core/CoreTestSupport.h"

#include <stdexcept>

namespace {
using namespace coretest;
using engine::GameObject;
using engine::LoadSceneMode;
using engine::Scene;

class SceneLoading : public CoreTest {
protected:
    void SetUp() override {
        auto& scenes = player.Scenes();
        // The position in this list is the build index: "Boot" is 0 and "Game" is 1. "Extra" gets
        // a loader below but no index.
        scenes.SetBuildList({"Boot", "Game"});
        for (const char* key : {"Boot", "Game", "Extra"}) {
            // The key is captured by value because the loop variable changes; the literal it
            // points to outlives the loader.
            scenes.RegisterLoader(key, [this, key](const std::shared_ptr<Scene>& s) {
                auto go = s->CreateGameObject(std::string(key) + "Root");
                Record(go, key);
                // Written after the recorder was added. Since "built" still comes before Awake in
                // the journal, objects do not wake while the loader runs.
                journal->Add(std::string("built ") + key);
            });
        }
        scenes.SceneLoading.Add([this](const std::shared_ptr<Scene>& s, LoadSceneMode) { journal->Add("loading " + s->Name()); });
        scenes.SceneLoaded.Add([this](const std::shared_ptr<Scene>& s, LoadSceneMode) { journal->Add("loaded " + s->Name()); });
        scenes.SceneUnloading.Add([this](const std::shared_ptr<Scene>& s) { journal->Add("unloading " + s->Name()); });
        scenes.SceneUnloaded.Add([this](const std::shared_ptr<Scene>& s) { journal->Add("unloaded " + s->Name()); });
        Record(scene->CreateGameObject("Old"), "Old");
        // Lets "Old" get past its Start, so that the Take below leaves nothing of the setup for
        // the tests to see.
        player.RunFrame();
        journal->Take();
    }
    engine::SceneManager& Scenes() { return player.Scenes(); }
};

TEST_F(SceneLoading, SingleLoadHappensNextFrameAndReplacesEveryOpenScene) {
    Scenes().LoadScene("Game");
    // LoadScene only queues the request; until the next frame the old scene stays open and active.
    EXPECT_EQ(journal->Take(), "");
    EXPECT_EQ(Scenes().ActiveScene(), scene);

    player.RunFrame();
    // The loader builds with hooks held back; objects wake between the two signals; Start follows.
    EXPECT_EQ(journal->Take(),
              "unloading Test Old.OnDisable Old.OnDestroy unloaded Test built Game loading Game Game.Awake "
              "Game.OnEnable loaded Game Game.Start");
    // The fixture still holds the old scene, so the object exists, but it is no longer loaded.
    EXPECT_FALSE(scene->IsLoaded());
    ASSERT_EQ(Scenes().SceneCount(), 1);
    auto game = Scenes().ActiveScene();
    EXPECT_EQ(game->Name(), "Game");
    EXPECT_EQ(game->BuildIndex(), 1);
    EXPECT_EQ(game->GetRootGameObjects().front()->Name(), "GameRoot");
}

TEST_F(SceneLoading, AdditiveLoadsOpenBesideAndUnloadCloses) {
    auto task = Scenes().LoadSceneAsync("Extra", LoadSceneMode::Additive);
    EXPECT_FALSE(task.IsCompleted());
    player.RunFrame();
    // ASSERT, since Result is only useful once the load has succeeded.
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    auto extra = task.Result();
    EXPECT_TRUE(extra->IsLoaded());
    EXPECT_EQ(extra->BuildIndex(), -1); // not in the build list
    EXPECT_EQ(Scenes().SceneCount(), 2);
    EXPECT_EQ(Scenes().ActiveScene(), scene); // additive does not take over
    journal->Take();

    auto unload = Scenes().UnloadSceneAsync(extra);
    // The first request is still waiting for its frame and the scene is still open, but a second
    // one is refused already.
    EXPECT_THROW(Forget(Scenes().UnloadSceneAsync(extra)), engine::InvalidOperationException); // already going
    EXPECT_FALSE(unload.IsCompleted());
    player.RunFrame();
    EXPECT_TRUE(unload.IsCompletedSuccessfully());
    // The objects are torn down between the two signals, so a SceneUnloading handler still finds
    // them alive.
    EXPECT_EQ(journal->Take(), "unloading Extra Extra.OnDisable Extra.OnDestroy unloaded Extra");
    EXPECT_FALSE(extra->IsLoaded());
    EXPECT_EQ(Scenes().SceneCount(), 1);

    // One scene must stay open, and only open scenes can be unloaded.
    EXPECT_THROW(Forget(Scenes().UnloadSceneAsync(scene)), engine::InvalidOperationException);
    // This scene is closed already, so the argument itself is wrong, unlike the line above, where
    // the scene is open but is the last one.
    EXPECT_THROW(Forget(Scenes().UnloadSceneAsync(extra)), engine::ArgumentException);
}

TEST_F(SceneLoading, LoadsByBuildIndexAndRefusesWhatNoLoaderKnows) {
    auto boot = Scenes().LoadSceneAsync(0, LoadSceneMode::Additive);
    player.RunFrame();
    EXPECT_EQ(boot.Result()->Key(), "Boot");
    // The build list has two entries, so 2 is the first index past its end. This and the unknown
    // key are refused at the call, not in a later frame.
    EXPECT_THROW(Scenes().LoadScene(2), engine::ArgumentOutOfRangeException);
    EXPECT_THROW(Scenes().LoadScene("Nowhere"), engine::ArgumentException);

    // The same key twice gives two scenes.
    auto again = Scenes().LoadSceneAsync("Boot", LoadSceneMode::Additive);
    player.RunFrame();
    EXPECT_NE(again.Result()->Id(), boot.Result()->Id());
    // The test scene plus two scenes from the key "Boot".
    EXPECT_EQ(Scenes().SceneCount(), 3);
}

TEST_F(SceneLoading, AFailingLoaderDiscardsTheHalfBuiltScene) {
    Scenes().RegisterLoader("Broken", [this](const std::shared_ptr<Scene>& s) {
        // The object exists when the loader throws, but it has not woken, so discarding it runs no
        // OnDisable or OnDestroy.
        Record(s->CreateGameObject("Half"), "Half");
        throw std::runtime_error("bad scene data");
    });
    auto task = Scenes().LoadSceneAsync("Broken", LoadSceneMode::Additive);
    player.RunFrame();
    ASSERT_TRUE(task.IsFaulted());
    // Reading the result throws the loader's own exception again.
    EXPECT_THROW(task.Result(), std::runtime_error);
    EXPECT_EQ(journal->Take(), ""); // nothing woke, no signals
    // Only the test scene is left; the half-built one was never added.
    EXPECT_EQ(Scenes().SceneCount(), 1);

    Scenes().LoadScene("Broken"); // without a task the failure goes to the log; open scenes are gone
    player.RunFrame();
    EXPECT_TRUE(log.Contains(engine::LogType::Exception, "bad scene data"));
    // A single load closes the open scenes before it runs the loader, so when the loader fails
    // there is nothing to go back to.
    EXPECT_EQ(Scenes().SceneCount(), 0);
    EXPECT_EQ(Scenes().ActiveScene(), nullptr);
}

TEST_F(SceneLoading, KeptObjectsSurviveSingleLoads) {
    auto kept = scene->CreateGameObject("PoolServiceParent");
    auto child = GameObject::Create("Pooled", kept->GetTransform());
    Record(child, "Pooled");
    engine::DontDestroyOnLoad(kept);
    engine::DontDestroyOnLoad(child); // not a root: refused with a warning
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "DontDestroyOnLoad only works for root GameObjects"));
    // The object has moved to a scene of its own, and its child moves along with it.
    EXPECT_EQ(kept->GetScene()->Name(), "DontDestroyOnLoad");
    EXPECT_EQ(child->GetScene(), kept->GetScene());
    EXPECT_EQ(Scenes().SceneCount(), 1); // the kept scene is not counted
    journal->Take();

    Scenes().LoadScene("Game");
    Scenes().LoadScene("Boot");
    // Both single loads are carried out in the order they were asked for, so "Boot" is the scene
    // left open.
    player.RunFrames(2);
    EXPECT_TRUE(kept->IsAlive());
    EXPECT_TRUE(child->GetComponent<Recorder>()->IsActiveAndEnabled());
    EXPECT_EQ(Scenes().ActiveScene()->Name(), "Boot");
    // The loads fill the journal with other entries, so the text is searched. The kept component
    // must not even be switched off for a moment.
    EXPECT_EQ(journal->Take().find("Pooled.OnDisable"), std::string::npos);
}

TEST_F(SceneLoading, FallbackLoaderServesKeysWithoutTheirOwnLoader) {
    // rfind with position 0 can match only at the start, so this tests for a prefix:
    // "CutsceneIntro" passes and "Menu" does not. The second function is given the key because it
    // builds the scenes for all such names.
    Scenes().SetFallbackLoader([](const std::string& key) { return key.rfind("Cutscene", 0) == 0; },
                               [](const std::string& key, const std::shared_ptr<Scene>& s) { s->CreateGameObject(key + " director"); });
    EXPECT_TRUE(Scenes().CanLoad("CutsceneIntro"));
    EXPECT_FALSE(Scenes().CanLoad("Menu"));
    auto task = Scenes().LoadSceneAsync("CutsceneIntro", LoadSceneMode::Additive);
    player.RunFrame();
    EXPECT_EQ(task.Result()->GetRootGameObjects().front()->Name(), "CutsceneIntro director");
}

TEST_F(SceneLoading, LoadsAskedForDuringTheScenePhaseWaitAFrame) {
    Scenes().SceneLoaded.Add([this](const std::shared_ptr<Scene>& s, LoadSceneMode) {
        // The check on the name matters: this handler also runs when "Game" has loaded, and
        // without it each load would ask for another.
        if (s->Name() == "Boot") Scenes().LoadScene("Game", LoadSceneMode::Additive);
    });
    Scenes().LoadScene("Boot", LoadSceneMode::Additive);
    player.RunFrame();
    // The test scene and "Boot". The request made by the handler is held for the next frame, so
    // loads that trigger loads cannot keep one frame going without end.
    EXPECT_EQ(Scenes().SceneCount(), 2);
    player.RunFrame();
    EXPECT_EQ(Scenes().SceneCount(), 3);
}

} // namespace
