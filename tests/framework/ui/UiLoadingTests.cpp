/*
 * Runs the UI module as the installer wires it, with only the asset catalog replaced by a fake. A
 * view class is looked up by name in the definition provider, the definition's address is asked of
 * the catalog, and the template that comes back is instantiated with its dependencies injected.
 * Failures along that path must come out as faulted tasks. A last test, which needs no container,
 * pins down the layers the game defines.
 */
#include "UiTestSupport.h"

#include "engine/assets/AssetObject.h"
#include "engine/content/Json.h"
#include "engine/core/ComponentRegistration.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/di/Container.h"
#include "engine/di/Implements.h"
#include "engine/di/InjectableRegistry.h"
#include "framework/services/AssetCatalog/IAssetCatalogService.h"
#include "framework/ui/Definitions/UiDefinitionProvider.h"
#include "framework/ui/Game/UiLayerConstants.h"
#include "framework/ui/IUiPresenter.h"
#include "framework/ui/UiInstaller.h"

#include <map>

using namespace uitest;

namespace uitest {
// Counts its constructions in a static, which shows whether views share a presenter or get their
// own. The count outlives a test, so a test resets it before relying on it.
class CountingPresenter : public IUiPresenter {
public:
    CountingPresenter() { ++Made; }
    static inline int Made = 0;
};

// A view with one injected dependency: Inject lists what the container has to supply and Construct
// receives it. Presenter is public so that a test can compare the instances held by two views.
class PresentedView : public View::UiView {
public:
    using Inject = engine::di::Deps<CountingPresenter>;
    void Construct(std::shared_ptr<CountingPresenter> presenter) { Presenter = std::move(presenter); }
    std::shared_ptr<CountingPresenter> Presenter;

private:
    friend struct engine::content::Access;
    // This class has no serialized fields of its own, so it only passes on those of the base view.
    static void Describe(engine::content::Fields<PresentedView>& f) { f.Base<View::UiView>(); }
};
} // namespace uitest

// The fixture's JSON template names this class in "$type" and the fixture binds neither the view
// nor the presenter itself, so these registrations have to stay in step with the classes above.
TW_REGISTER_COMPONENT(uitest::PresentedView);
TW_DI_INJECTABLE(uitest::PresentedView);
TW_DI_IMPLEMENTS(Hearthkit::Ui::IUiPresenter, uitest::CountingPresenter);

namespace {

// Templates by key; counts loads the way a caching catalog is asked.
class FakeCatalog final : public Hearthkit::AssetCatalog::IAssetCatalogService {
public:
    std::map<std::string, std::shared_ptr<const engine::ObjectTemplate>> Templates;
    std::map<std::string, int> Loads;

    engine::Task<engine::AssetObject> LoadAssetObjectAsync(const engine::AssetType& type,
                                                           const Hearthkit::AssetCatalog::AssetAddress& address) override {
        // Both overloads end in the string one, so loads by address and loads by key share one
        // counter.
        return LoadAssetObjectAsync(type, address.RuntimeKey());
    }
    engine::Task<engine::AssetObject> LoadAssetObjectAsync(const engine::AssetType&, const std::string& key) override {
        // Counted before the lookup, so a request for a missing key is counted as well.
        ++Loads[key];
        auto it = Templates.find(key);
        if (it == Templates.end())
            return engine::Task<engine::AssetObject>::FromException(
                std::make_exception_ptr(engine::InvalidOperationException("no asset " + key)));
        return engine::Task<engine::AssetObject>::FromResult(engine::AssetObject::Of<engine::ObjectTemplate>(it->second));
    }
    engine::Task<engine::SceneInstance> LoadSceneAsync(const Hearthkit::AssetCatalog::AssetAddress&, engine::LoadSceneMode, bool,
                                                       int) override {
        // Throws at the call, so a UI path that starts to use scenes fails its test instead of
        // carrying on with a made-up result.
        throw std::logic_error("unused");
    }
    engine::Task<engine::SceneInstance> LoadSceneAsync(const std::string&, engine::LoadSceneMode, bool, int) override {
        throw std::logic_error("unused");
    }
    void ReleaseAll(Hearthkit::AssetCatalog::AssetCatalogReleaseOption) override {}
    bool ReleaseAsset(const Hearthkit::AssetCatalog::AssetAddress&) override { return false; }
    bool ReleaseAsset(const std::string&) override { return false; }
    engine::Task<engine::SceneInstance> UnloadSceneAsync(const Hearthkit::AssetCatalog::AssetAddress&, bool) override {
        throw std::logic_error("unused");
    }
    engine::Task<engine::SceneInstance> UnloadSceneAsync(const std::string&, bool) override { throw std::logic_error("unused"); }
};

// Builds the container in dependency order: templates and definitions first, then the bindings for
// event bus, catalog and provider, then the UI installer, and Start last. Player is declared
// before Container, so it exists when the installer creates the UI root and is destroyed after it.
struct LoadingFixture : ::testing::Test {
    engine::LogCapture Log;
    engine::Player Player{Headless()};
    std::shared_ptr<FakeCatalog> Catalog = std::make_shared<FakeCatalog>();
    std::shared_ptr<engine::di::Container> Container = engine::di::Container::Create();
    std::shared_ptr<Definitions::UiDefinitionProvider> Provider = std::make_shared<Definitions::UiDefinitionProvider>();

    LoadingFixture() {
        Player.Scenes().CreateScene("Test");
        Catalog->Templates["Views/Presented"] = engine::ObjectTemplate::FromJson(engine::content::Json::parse(R"({
            "Name": "PresentedView",
            "Components": [{"$type": "RectTransform"}, {"$type": "Canvas"}, {"$type": "CanvasGroup"},
                           {"$type": "uitest.PresentedView"}]})"));
        Catalog->Templates["Views/Empty"] = engine::ObjectTemplate::FromJson(engine::content::Json::parse(R"({"Name": "Empty"})"));
        Provider->Dictionary().Add("PresentedView", Definitions::UiDefinition("Presented", Hearthkit::AssetCatalog::AssetAddress("Views/Presented")));
        // The key is written with a namespace while lookup uses the plain class name "TestView",
        // so this entry is there to be missed.
        Provider->Dictionary().Add("uitest.TestView", Definitions::UiDefinition("Namespaced", Hearthkit::AssetCatalog::AssetAddress("Views/Presented")));
        Container->Bind<Hearthkit::EventBus::IEventBus>().To<Hearthkit::EventBus::EventBus>().AsSingle();
        Container->Bind<Hearthkit::AssetCatalog::IAssetCatalogService>().FromInstance(Catalog);
        Provider->InstallInto(*Container);
        UiInstaller installer;
        installer.Install(*Container);
        Container->Start();
    }
    ~LoadingFixture() override {
        // The container goes first, while Player and its scenes are still alive. Tweens are
        // global, so leftovers are killed to keep them out of the next test.
        Container->Dispose();
        engine::Tweens::KillAll();
    }
    std::shared_ptr<IUiService> Service() { return Container->Resolve<IUiService>(); }
    // Counts live views by the name of their object, which comes from the template
    // ("PresentedView") and not from the definition ("Presented"). The search includes inactive
    // objects, because a preloaded view is inactive until it is opened.
    int ViewsNamed(const std::string& name) {
        int n = 0;
        for (auto& root : Player.Scenes().DontDestroyOnLoadScene()->GetRootGameObjects())
            for (auto& view : root->GetComponentsInChildren<View::UiView>(true))
                if (view->IsAlive() && view->GetGameObject()->Name() == name) ++n;
        return n;
    }
};

} // namespace

TEST_F(LoadingFixture, TheInstallerMakesTheRootAndViewsLoadFromCachedTemplatesWithFreshPresenters) {
    auto root = Container->Resolve<UiRoot>();
    ASSERT_TRUE(root->UiCamera());
    EXPECT_EQ(root->GetGameObject()->GetScene(), Player.Scenes().DontDestroyOnLoadScene());
    // The counter is static, so constructions from before this point are wiped and the 2 expected
    // below stands for this test's views alone.
    CountingPresenter::Made = 0;
    auto service = Service();
    EXPECT_TRUE(service->OpenUiAsync<PresentedView>(UiLayerConstants::Popups()).IsCompletedSuccessfully());
    EXPECT_TRUE(service->OpenUiAsync<PresentedView>(UiLayerConstants::Popups()).IsCompletedSuccessfully());
    EXPECT_EQ(ViewsNamed("PresentedView"), 1); // one definition object, one view
    EXPECT_TRUE(service->PreloadUi<PresentedView>(UiLayerConstants::Panels()).IsCompletedSuccessfully());
    EXPECT_EQ(ViewsNamed("PresentedView"), 2); // a second layer instantiates again
    EXPECT_EQ(Catalog->Loads["Views/Presented"], 2); // asked per load; the real catalog answers repeats from its cache
    // Three requests lead to two views and so to two presenters: the first open and the preload on
    // another layer each instantiate, while the repeated open reuses the first view.
    EXPECT_EQ(CountingPresenter::Made, 2);
    auto views = root->GetComponentsInChildren<PresentedView>(true);
    // ASSERT is needed here because the next line indexes both elements.
    ASSERT_EQ(views.size(), 2u);
    EXPECT_NE(views[0]->Presenter, views[1]->Presenter);
    // The key is the simple class name; one written with a namespace is not found.
    auto missing = service->OpenUiAsync<TestView>(UiLayerConstants::Popups());
    EXPECT_TRUE(missing.IsFaulted());
    EXPECT_THROW(std::rethrow_exception(missing.Exception()), engine::KeyNotFoundException);
    // Repeated lookups must return the same definition object. A fresh one each time would make
    // the second open above look like a request for a different view.
    EXPECT_EQ(Provider->Get<PresentedView>(), Provider->Get<PresentedView>());
}

TEST_F(LoadingFixture, TemplatesWithoutAViewAndMissingAssetsFaultTheOpen) {
    auto service = Service();
    auto empty = std::make_shared<Definitions::UiDefinition>("Empty", Hearthkit::AssetCatalog::AssetAddress("Views/Empty"));
    auto none = service->OpenUiAsync(empty, UiLayerConstants::Popups());
    ASSERT_TRUE(none.IsFaulted());
    try {
        std::rethrow_exception(none.Exception());
    } catch (const engine::NullReferenceException& e) {
        EXPECT_NE(std::string(e.what()).find("Empty"), std::string::npos);
    }
    auto missing = service->OpenUiAsync(std::make_shared<Definitions::UiDefinition>("Gone", Hearthkit::AssetCatalog::AssetAddress("Views/Gone")), UiLayerConstants::Popups());
    // The catalog's own error passes through the loader and the service and ends up in the open's
    // task.
    EXPECT_TRUE(missing.IsFaulted());
}

// Layers are matched by definition object, so each accessor has to return the same object on every
// call; otherwise a view opened on Panels could not be found there later.
TEST(UiLayerConstantsTest, TheGameLayersAreFixedObjects) {
    EXPECT_EQ(UiLayerConstants::Panels(), UiLayerConstants::Panels());
    struct Row {
        const UiLayerConstants::Definition& Layer;
        const char* Name;
        int Order;
        engine::RenderMode Mode;
    };
    for (const Row& row : {Row{UiLayerConstants::Panels(), "Panels", 0, engine::RenderMode::ScreenSpaceCamera},
                           Row{UiLayerConstants::Popups(), "Popups", 10, engine::RenderMode::ScreenSpaceCamera},
                           Row{UiLayerConstants::Transition(), "Transition", 99, engine::RenderMode::ScreenSpaceOverlay}}) {
        EXPECT_EQ(row.Layer->Name(), row.Name);
        EXPECT_EQ(row.Layer->Order(), row.Order);
        EXPECT_EQ(row.Layer->RenderMode(), row.Mode);
        // With the flag off on all three, the back key closes no view on these layers.
        EXPECT_FALSE(row.Layer->InteractWithBackButton());
    }
}
