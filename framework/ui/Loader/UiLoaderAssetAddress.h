#pragma once
// Loads a view's template through the asset catalog (which caches it until the application
// restarts) and instantiates it through the view factory.
#include "engine/di/Types.h"
#include "framework/ui/Factory/IUiFactory.h"
#include "framework/ui/Loader/IUiLoader.h"

namespace Hearthkit::AssetCatalog {
class IAssetCatalogService;
}

namespace Hearthkit::Ui::Loader {

class UiLoaderAssetAddress final : public IUiLoader {
public:
    // Without an asset catalog bound, loads fail with InvalidOperationException.
    using Inject = engine::di::Deps<engine::di::Optional<AssetCatalog::IAssetCatalogService>, Factory::IUiFactory>;
    UiLoaderAssetAddress(std::shared_ptr<AssetCatalog::IAssetCatalogService> assetCatalogService,
                         std::shared_ptr<Factory::IUiFactory> uiFactory)
        : _assetCatalogService(std::move(assetCatalogService)), _uiFactory(std::move(uiFactory)) {}

    engine::Task<std::shared_ptr<View::UiView>> LoadUiAsync(std::shared_ptr<const Definitions::IUiDefinition> definition) override;
    // Destroys the view's object at the end of the frame; the template stays cached.
    void UnloadUi(const std::shared_ptr<View::UiView>& view) override;

private:
    static engine::Task<std::shared_ptr<View::UiView>> Load(std::shared_ptr<AssetCatalog::IAssetCatalogService> catalog,
                                                           std::shared_ptr<Factory::IUiFactory> factory,
                                                           std::shared_ptr<const Definitions::IUiDefinition> definition);
    std::shared_ptr<AssetCatalog::IAssetCatalogService> _assetCatalogService;
    std::shared_ptr<Factory::IUiFactory> _uiFactory;
};

} // namespace Hearthkit::Ui::Loader
