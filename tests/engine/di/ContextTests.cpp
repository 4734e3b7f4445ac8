// Contexts over a headless Player: the project context authored in content, scene contexts across
// scene loads and unloads, and injection before Awake.
#include "engine/di/ProjectContext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/ContentDatabase.h"
#include "engine/content/ContentError.h"
#include "engine/content/Registration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/core/Scene.h"
#include "engine/di/ComponentInstaller.h"
#include "engine/di/Container.h"
#include "engine/di/DataAssetInstaller.h"
#include "engine/di/SceneContext.h"
#include "engine/di/SceneContextRegistry.h"
#include "engine/log/Log.h"

using engine::di::Container;
using engine::di::Deps;
using engine::di::Optional;

namespace Tumblewick::DiTests {

// Shared trace of calls in the order they happen. SetUp empties it, and tests empty it again just
// before the frame they check, so an exact comparison covers that frame alone.
std::vector<std::string> journal;

struct GreeterSettings {
    std::string Greeting;
};

class IGreeter {
public:
    virtual ~IGreeter() = default;
    virtual std::string Greet() const = 0;
};

// Bound in the project container. Its lifecycle calls go to the journal, which is how the tests
// see when that container starts, ticks and is disposed, next to the scene's own objects.
class Greeter : public IGreeter, public engine::di::IInitializable, public engine::di::ITickable, public engine::di::IDisposable {
public:
    using Interfaces = engine::di::Types<IGreeter>;
    using Inject = Deps<GreeterSettings>;
    explicit Greeter(std::shared_ptr<GreeterSettings> settings) : _settings(std::move(settings)) {}
    std::string Greet() const override { return _settings->Greeting; }
    void Initialize() override { journal.push_back("Greeter.Initialize"); }
    void Tick() override { journal.push_back("Greeter.Tick"); }
    void Dispose() override { journal.push_back("Greeter.Dispose"); }

private:
    std::shared_ptr<GreeterSettings> _settings;
};

class GreeterInstaller : public engine::di::DataAssetInstaller {
public:
    // Stands until content supplies a value. The fixture overrides it, so a greeting of "default"
    // in the first test would mean the field was not read.
    std::string Greeting = "default";
    void InstallBindings() override {
        journal.push_back("GreeterInstaller");
        // Copies the text into a new settings object at install time, so a later change to the
        // installer's field does not reach a Greeter that is already bound.
        GetContainer().Bind<GreeterSettings>().FromInstance(std::make_shared<GreeterSettings>(GreeterSettings{Greeting}));
        GetContainer().BindInterfacesTo<Greeter>().AsSingle();
    }
    // Ties the content key to the member. The base is described too, so its own fields can be read
    // from the same object.
    static void Describe(engine::content::Fields<GreeterInstaller>& f) {
        f.Base<engine::di::DataAssetInstaller>();
        f.Field("Greeting", &GreeterInstaller::Greeting);
    }
};

// A component the container creates on its root object.
class AppHooks : public engine::Component {
public:
    using Inject = Deps<IGreeter>;
    void Construct(std::shared_ptr<IGreeter> greeter) { Greeter = std::move(greeter); }
    std::shared_ptr<IGreeter> Greeter;
    // Noted inside Awake because a check made afterwards could not tell injection before Awake
    // from injection after it.
    bool GreeterAtAwake = false;

protected:
    void Awake() override {
        GreeterAtAwake = Greeter != nullptr;
        journal.push_back("AppHooks.Awake");
    }
};

class ApplicationInstaller : public engine::di::ComponentInstaller {
public:
    // Read from content and written to the journal as proof of that. It does not choose what is
    // bound: the binding below names AppHooks in code.
    std::string HooksName;
    void InstallBindings() override {
        journal.push_back("ApplicationInstaller " + HooksName);
        // NonLazy makes the container create the component although nothing asks for it. Without
        // it "AppHooks.Awake" would be missing from the journal, which is compared before the
        // first Resolve.
        GetContainer().Bind<AppHooks>().FromNewComponentOnRoot().AsSingle().NonLazy();
    }
    static void Describe(engine::content::Fields<ApplicationInstaller>& f) {
        f.Base<engine::di::ComponentInstaller>();
        f.Field("HooksName", &ApplicationInstaller::HooksName);
    }
};

// Lives in the game scene's container.
class HeroController : public engine::di::IInitializable, public engine::di::IDisposable {
public:
    using Inject = Deps<IGreeter>;
    explicit HeroController(std::shared_ptr<IGreeter> greeter) : Greeter(std::move(greeter)) {}
    void Initialize() override { journal.push_back("Hero.Initialize"); }
    void Dispose() override { journal.push_back("Hero.Dispose"); }
    std::shared_ptr<IGreeter> Greeter;
};

class GameInstaller : public engine::di::ComponentInstaller {
public:
    void InstallBindings() override {
        journal.push_back("GameInstaller");
        // Both halves are needed: the interfaces bring Initialize and Dispose to the controller,
        // and the self binding lets HudView ask for HeroController by its class.
        GetContainer().BindInterfacesAndSelfTo<HeroController>().AsSingle();
    }
};

// A scene component with method injection.
class HudView : public engine::Component {
public:
    using Inject = Deps<IGreeter, Optional<HeroController>>;
    // The hero is optional, so this also runs with a null hero in a scene whose components are
    // injected from the project container, which has no HeroController. The greeter is required.
    void Construct(std::shared_ptr<IGreeter> greeter, std::shared_ptr<HeroController> hero) {
        journal.push_back("HudView.Construct");
        Greeter = std::move(greeter);
        Hero = std::move(hero);
    }
    std::shared_ptr<IGreeter> Greeter;
    std::shared_ptr<HeroController> Hero;
    bool InjectedAtAwake = false;

protected:
    void Awake() override {
        // Tests the greeter and not the hero, since a null hero is a valid result of injection.
        InjectedAtAwake = Greeter != nullptr;
        journal.push_back("HudView.Awake");
    }
};

// Not announced: injected through HudView's entry.
class BigHudView : public HudView {};

// Tick in a scene's container; the closer tears its own scene context down at its second tick
// and notes whether its container (which is running this tick) still lives just after.
bool containerLivedThroughTearDown = false;
class Closer : public engine::di::ITickable {
public:
    using Inject = Deps<engine::di::SceneContext>;
    // Takes a strong pointer from the container but keeps a weak one, so the constructor's
    // argument does not prolong the context's life.
    explicit Closer(std::shared_ptr<engine::di::SceneContext> context) : _context(context) {}
    void Tick() override {
        journal.push_back("Closer.Tick");
        // The first tick falls in the frame that loads the scene, so the test can look the context
        // up before the second tick, one frame later, tears it down.
        if (++_ticks == 2)
            if (auto context = _context.lock()) {
                // Weak, because a strong pointer here would itself keep the container alive and
                // make the check after TearDown meaningless.
                std::weak_ptr<Container> container = context->GetContainer();
                context->TearDown();
                containerLivedThroughTearDown = !container.expired();
            }
    }

private:
    // Weak, as this object is held by the context's own container: a strong pointer would let the
    // two keep each other alive.
    std::weak_ptr<engine::di::SceneContext> _context;
    int _ticks = 0;
};
// Its silence is the evidence: it is bound after Closer and so ticks after it, and a missing
// "Bystander.Tick" shows that the tear-down stopped the rest of the round.
class Bystander : public engine::di::ITickable {
public:
    void Tick() override { journal.push_back("Bystander.Tick"); }
};
class ClosingInstaller : public engine::di::ComponentInstaller {
public:
    void InstallBindings() override {
        // The order of these two bindings matters. With Bystander first, it would tick before the
        // tear-down and the expected journal would no longer hold.
        GetContainer().BindInterfacesAndSelfTo<Closer>().AsSingle();
        GetContainer().BindInterfacesAndSelfTo<Bystander>().AsSingle();
    }
};

} // namespace Tumblewick::DiTests

// Lets content name these two installers. GameInstaller and ClosingInstaller are added by scene
// loaders in code and have no entry here.
TW_REGISTER_TYPE(Tumblewick::DiTests::GreeterInstaller);
TW_REGISTER_TYPE(Tumblewick::DiTests::ApplicationInstaller);
// Announces the components whose Construct the container is to call. BigHudView is left out on
// purpose, to check that a subclass falls back on its base's entry.
TW_DI_INJECTABLE(Tumblewick::DiTests::AppHooks);
TW_DI_INJECTABLE(Tumblewick::DiTests::HudView);

namespace {
using namespace Tumblewick::DiTests;
using engine::di::ProjectContext;
using engine::di::SceneContext;
using Journal = std::vector<std::string>;

// Gives each test a fresh headless player with two scenes made in code: Boot, a lone hud without a
// context, and Game, a context with an installer and a hud below it. The project context is not
// built here, so a test decides when and from which content key.
class DiContexts : public ::testing::Test {
protected:
    static engine::PlayerSettings Headless() {
        engine::PlayerSettings settings;
        settings.Headless = true;
        return settings;
    }

    // The loaders run when a scene is loaded, not here, and store the hud they create in the
    // fixture. A reload therefore replaces gameHud. Boot has build index 0 and Game index 1.
    void SetUp() override {
        journal.clear();
        auto& scenes = player.Scenes();
        scenes.SetBuildList({"Boot", "Game"});
        scenes.RegisterLoader("Boot", [this](const std::shared_ptr<engine::Scene>& scene) {
            bootHud = scene->CreateGameObject("Hud")->AddComponent<HudView>();
        });
        scenes.RegisterLoader("Game", [this](const std::shared_ptr<engine::Scene>& scene) {
            auto contextObject = scene->CreateGameObject("SceneContext");
            auto context = contextObject->AddComponent<SceneContext>();
            // Name, installer and hud are put in place within the loader, before the context
            // installs its bindings. The registry finds the context by this name.
            context->ContractNames = {"Game"};
            // The installer sits on a child of the context's object, and so does the hud, so both
            // belong to the context's part of the scene.
            engine::GameObject::Create("Installers", contextObject->GetTransform())->AddComponent<GameInstaller>();
            gameHud = engine::GameObject::Create("Hud", contextObject->GetTransform())->AddComponent<BigHudView>();
        });
    }

    // The shutdown test has already called Shutdown by the time this runs, so a second call must
    // be harmless.
    void TearDown() override { player.Shutdown(); }

    // Throws if the key has no content, if the content cannot be read, or if this player already
    // has a project context.
    std::shared_ptr<ProjectContext> BuildProject(std::string_view key = ProjectContext::DefaultKey) {
        return ProjectContext::Build(player, content, key);
    }

    engine::LogCapture log;
    engine::content::ContentDatabase content{std::string(TW_SOURCE_DIR) + "/tests/engine/di/fixtures/content"};
    engine::Player player{Headless()};
    std::shared_ptr<HudView> bootHud;
    std::shared_ptr<HudView> gameHud;
};

TEST_F(DiContexts, ContentAuthoredProjectContextBuildsBeforeAnythingWakes) {
    auto project = BuildProject();
    ASSERT_NE(project, nullptr);
    // Both installers finish before Initialize, and Initialize comes before the first Awake. A
    // component may thus rely on bound services being initialized when it wakes.
    EXPECT_EQ(journal, (Journal{"GreeterInstaller", "ApplicationInstaller AppHooks", "Greeter.Initialize", "AppHooks.Awake"}));

    auto container = project->GetContainer();
    EXPECT_EQ(container->Resolve<IGreeter>()->Greet(), "hello from content");
    EXPECT_EQ(container->Resolve<ProjectContext>(), project);

    auto object = project->GetGameObject();
    // Being in this scene keeps the project context alive when LoadScene replaces the others.
    EXPECT_EQ(object->GetScene(), player.Scenes().DontDestroyOnLoadScene());
    auto hooks = object->GetComponent<AppHooks>(); // the new component on the container's root
    ASSERT_NE(hooks, nullptr);
    EXPECT_EQ(hooks, container->Resolve<AppHooks>());
    EXPECT_TRUE(hooks->GreeterAtAwake);
    EXPECT_EQ(ProjectContext::Find(player), project);
    // A player holds one project context: the second build is refused and does not replace the
    // first.
    EXPECT_THROW(BuildProject(), engine::InvalidOperationException);
}

TEST_F(DiContexts, ComponentsOfAScenewithoutContextAreInjectedFromTheProjectBeforeAwake) {
    auto project = BuildProject();
    // Index 0 of the build list is Boot, which has no scene context.
    player.Scenes().LoadScene(0);
    player.RunFrame();
    ASSERT_NE(bootHud, nullptr);
    EXPECT_TRUE(bootHud->InjectedAtAwake);
    EXPECT_EQ(bootHud->Greeter, project->GetContainer()->Resolve<IGreeter>());
    // The project container knows no HeroController, so the optional dependency arrives as null
    // and injection still succeeds.
    EXPECT_EQ(bootHud->Hero, nullptr);
}

TEST_F(DiContexts, SceneContextLivesFromItsSceneLoadToItsUnload) {
    auto project = BuildProject();
    auto registry = project->GetContainer()->Resolve<engine::di::SceneContextRegistry>();
    player.Scenes().LoadScene("Game");
    // Clearing after LoadScene loses nothing of the load, because the installing, injecting and
    // waking happen in the next frame.
    journal.clear();
    player.RunFrame();

    // Injecting the hud comes before Initialize, and waking after it. The tick at the end belongs
    // to the project's Greeter, as HeroController is not tickable.
    EXPECT_EQ(journal, (Journal{"GameInstaller", "HudView.Construct", "Hero.Initialize", "HudView.Awake", "Greeter.Tick"}));
    auto game = registry->Find("Game");
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(registry->Find("Menu"), nullptr);
    auto hero = game->GetContainer()->Resolve<HeroController>();
    EXPECT_EQ(gameHud->Hero, hero); // a subclass without an entry of its own got its base's injection
    EXPECT_TRUE(gameHud->InjectedAtAwake);
    // The scene's container gets the greeter from the project container, so both hand out the same
    // instance.
    EXPECT_EQ(hero->Greeter, project->GetContainer()->Resolve<IGreeter>());
    // Lookup goes from scene to project and not back: a scene's bindings stay invisible to the
    // project container.
    EXPECT_EQ(project->GetContainer()->TryResolve<HeroController>(), nullptr);

    // Reloading the scene disposes the old context and builds a new one.
    std::weak_ptr<Container> oldContainer = game->GetContainer();
    player.Scenes().LoadScene("Game");
    journal.clear();
    player.RunFrame();
    // The old container is disposed before the new installer runs, so the two heroes do not
    // overlap.
    EXPECT_EQ(journal, (Journal{"Hero.Dispose", "GameInstaller", "HudView.Construct", "Hero.Initialize", "HudView.Awake",
                                "Greeter.Tick"}));
    // The test still holds the old context and hero, yet the container is gone: a context lets go
    // of its container when its scene is unloaded.
    EXPECT_TRUE(oldContainer.expired());
    ASSERT_EQ(registry->All().size(), 1u);
    EXPECT_NE(registry->Find("Game"), game);

    // Unloaded beside another scene: gone from the registry and disposed.
    auto boot = player.Scenes().LoadSceneAsync("Boot", engine::LoadSceneMode::Additive);
    player.RunFrame();
    auto gameScene = registry->Find("Game")->GetScene();
    // This requests the unload and the frame below carries it out, which is why the journal may be
    // cleared in between.
    engine::Forget(player.Scenes().UnloadSceneAsync(gameScene));
    journal.clear();
    player.RunFrame();
    // Looks at the first entry alone, since the project's Greeter still ticks later in the same
    // frame.
    EXPECT_EQ(journal.front(), "Hero.Dispose");
    EXPECT_TRUE(registry->All().empty());
    engine::Forget(boot);
}

TEST_F(DiContexts, SceneContextTornDownByItsOwnTickStopsTickingAndIsFreedAfterTheTicks) {
    auto project = BuildProject();
    auto registry = project->GetContainer()->Resolve<engine::di::SceneContextRegistry>();
    auto& scenes = player.Scenes();
    scenes.SetBuildList({"Boot", "Game", "Closing"});
    std::weak_ptr<Container> closingContainer;
    scenes.RegisterLoader("Closing", [](const std::shared_ptr<engine::Scene>& scene) {
        auto contextObject = scene->CreateGameObject("SceneContext");
        contextObject->AddComponent<SceneContext>()->ContractNames = {"Closing"};
        engine::GameObject::Create("Installers", contextObject->GetTransform())->AddComponent<ClosingInstaller>();
    });
    scenes.LoadScene("Closing");
    // Loads the scene and gives Closer its first tick, which leaves the context standing for the
    // lookup below.
    player.RunFrame();
    ASSERT_NE(registry->Find("Closing"), nullptr);
    closingContainer = registry->Find("Closing")->GetContainer();
    journal.clear();

    // Second tick: the closer tears its context down, its container is disposed in the middle of
    // its own tick and the bystander after it is not called; the container goes once the ticks end.
    containerLivedThroughTearDown = false;
    player.RunFrame();
    EXPECT_EQ(journal, (Journal{"Greeter.Tick", "Closer.Tick"}));
    EXPECT_TRUE(containerLivedThroughTearDown); // its tick still runs in it
    EXPECT_EQ(registry->Find("Closing"), nullptr);
    EXPECT_TRUE(closingContainer.expired());
    journal.clear();
    player.RunFrame();
    EXPECT_EQ(journal, (Journal{"Greeter.Tick"}));

    // A scene context opened afterwards is ticked again.
    scenes.LoadScene("Closing");
    // A new Closer counts from zero: this frame is its first tick, and the next is its second,
    // which tears the context down again and so leaves Bystander out once more.
    player.RunFrame();
    journal.clear();
    player.RunFrame();
    EXPECT_EQ(journal, (Journal{"Greeter.Tick", "Closer.Tick"}));
}

TEST_F(DiContexts, ShutdownDisposesSceneContainersThenTheProjectContainer) {
    BuildProject();
    player.Scenes().LoadScene("Game");
    player.RunFrame();
    journal.clear();
    player.Shutdown();
    // Scene before project, because the hero holds a greeter owned by the project container and
    // must be disposed while that is still usable.
    EXPECT_EQ(journal, (Journal{"Hero.Dispose", "Greeter.Dispose"}));
}

TEST_F(DiContexts, ProjectContextThatDoesNotReadOrInstallLeavesNothingBehind) {
    EXPECT_THROW(BuildProject("NoSuchContext"), engine::content::ContentNotFound);
    try {
        BuildProject("BrokenContext");
        FAIL() << "expected a content error";
    } catch (const engine::content::ContentError& e) {
        // The message must name the file, so that whoever edits the content can find what failed.
        EXPECT_NE(std::string(e.what()).find("BrokenContext.json"), std::string::npos) << e.what();
    }
    // Neither failure may leave a half-built context registered, as a later build for this player
    // would then be refused.
    EXPECT_EQ(ProjectContext::Find(player), nullptr);
}

} // namespace
