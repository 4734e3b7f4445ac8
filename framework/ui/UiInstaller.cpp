/*
 * Binds the UI's services into a dependency container. The root object is created through
 * CreateUiRoot, and the service, view factory and asset loader are single instances that receive
 * one another by injection. Presenters are the exception: they are transient and resolved for
 * views.
 */
#include "framework/ui/UiInstaller.h"

#include "engine/content/Registration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/di/Container.h"
#include "engine/render/Camera.h"
#include "framework/services/AssetCatalog/IAssetCatalogService.h"
#include "framework/ui/Definitions/UiDefinitionProvider.h"
#include "framework/ui/Factory/UiFactory.h"
#include "framework/ui/IUiPresenter.h"
#include "framework/ui/Loader/UiLoaderAssetAddress.h"
#include "framework/ui/UiRoot.h"
#include "framework/ui/UiService.h"
#include "framework/ui/View/UiView.h"

namespace Hearthkit::Ui {
namespace {
std::shared_ptr<UiRoot> CreateUiRoot(engine::di::Container& container) {
    std::shared_ptr<engine::GameObject> go;
    // Under the context's own object when it has one, which is kept across scene loads.
    if (auto owner = container.RootObject()) {
        go = engine::GameObject::Create(UiInstaller::UiRootName, owner->GetTransform());
    } else {
        go = engine::GameObject::Create(UiInstaller::UiRootName);
        // With no owner to keep it, a root created in the current scene would be destroyed with
        // that scene.
        engine::DontDestroyOnLoad(go);
    }
    // The camera must sit on the same object as UiRoot, whose UiCamera looks for it there.
    go->AddComponent<engine::Camera>();
    return go->AddComponent<UiRoot>();
}
} // namespace

void UiInstaller::Install(engine::di::Container& container) {
    // NonLazy creates the root without waiting for something to ask for it.
    container.Bind<UiRoot>().FromMethod([](engine::di::InjectContext& ctx) { return CreateUiRoot(*ctx.Container); }).AsSingle().NonLazy();
    container.BindInterfacesAndSelfTo<UiService>().AsSingle();
    container.Bind<Factory::IUiFactory, Factory::UiFactory>()
        .To<Factory::UiFactory>()
        .FromMethod([](engine::di::InjectContext& ctx) {
            return std::make_shared<Factory::UiFactory>(ctx.Container->shared_from_this());
        })
        .AsSingle();
    container.Bind<Loader::IUiLoader>().To<Loader::UiLoaderAssetAddress>().AsSingle();
    // UiService reads the settings without a null check, so an installer with none assigned binds
    // a default instance.
    container.Bind<UiSettings>().FromInstance(Settings ? Settings : std::make_shared<UiSettings>());
    container.BindAllImplementationsToSelf<IUiPresenter>().AsTransient().WhenInjectedInto<View::UiView>();
}

void UiInstaller::Describe(engine::content::Fields<UiInstaller>& fields) {
    fields.Base<Installers::BaseInstaller>();
    fields.Field("Settings", &UiInstaller::Settings);
}

TW_REGISTER_TYPE(UiInstaller);

} // namespace Hearthkit::Ui
