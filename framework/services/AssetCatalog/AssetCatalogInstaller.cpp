/*
 * Makes the container bindings for the asset catalog; both are single, so all users of the catalog
 * share one set of caches.
 */
#include "framework/services/AssetCatalog/AssetCatalogInstaller.h"

#include "engine/content/Registration.h"
#include "engine/di/Container.h"
#include "framework/services/AssetCatalog/AssetCatalogService.h"

namespace Hearthkit::AssetCatalog {

void AssetCatalogInstaller::Install(engine::di::Container& container) {
    // The condition limits the model to injection into the service, so other classes cannot reach
    // the caches through the container.
    container.Bind<AssetCatalogModel>().AsSingle().WhenInjectedInto<AssetCatalogService>();
    container.BindInterfacesTo<AssetCatalogService>().AsSingle();
}

void AssetCatalogInstaller::Describe(engine::content::Fields<AssetCatalogInstaller>& fields) {
    fields.Base<Installers::BaseInstaller>();
}

TW_REGISTER_TYPE(AssetCatalogInstaller);

} // namespace Hearthkit::AssetCatalog
