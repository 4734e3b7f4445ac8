/*
 * Fetches a definition's object template through the asset catalog, then has the view factory
 * build the view from it, while unloading destroys the game object that carries the view.
 */
#include "framework/ui/Loader/UiLoaderAssetAddress.h"

#include "engine/base/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectTemplate.h"
#include "framework/services/AssetCatalog/IAssetCatalogService.h"
#include "framework/ui/View/UiView.h"

namespace Hearthkit::Ui::Loader {

engine::Task<std::shared_ptr<View::UiView>> UiLoaderAssetAddress::LoadUiAsync(
    std::shared_ptr<const Definitions::IUiDefinition> definition) {
    return Load(_assetCatalogService, _uiFactory, std::move(definition));
}

// Static, with its arguments taken by value, so the coroutine's own frame keeps the catalog,
// factory and definition alive while it is suspended, even if the loader is released meanwhile.
engine::Task<std::shared_ptr<View::UiView>> UiLoaderAssetAddress::Load(
    std::shared_ptr<AssetCatalog::IAssetCatalogService> catalog, std::shared_ptr<Factory::IUiFactory> factory,
    std::shared_ptr<const Definitions::IUiDefinition> definition) {
    if (!catalog) throw engine::InvalidOperationException("Loading a view needs an IAssetCatalogService, and none is bound.");
    auto load = catalog->LoadAssetAsync<const engine::ObjectTemplate>(definition->AssetAddress());
    std::shared_ptr<const engine::ObjectTemplate> uiTemplate = co_await load;
    if (!uiTemplate)
        throw engine::InvalidOperationException("The asset " + definition->AssetAddress().RuntimeKey() +
                                                " is not an object template");
    co_return factory->Create(*uiTemplate);
}

// A null view is ignored, so callers need not check first.
void UiLoaderAssetAddress::UnloadUi(const std::shared_ptr<View::UiView>& view) {
    if (view) engine::Destroy(view->GetGameObject());
}

} // namespace Hearthkit::Ui::Loader
