#pragma once
// Binds the asset catalog's model, for the catalog alone, and the catalog under all its interfaces.
#include "framework/core/Installers/BaseInstaller.h"

namespace Hearthkit::AssetCatalog {

class AssetCatalogInstaller : public Installers::BaseInstaller {
public:
    void Install(engine::di::Container& container) override;
    static void Describe(engine::content::Fields<AssetCatalogInstaller>& fields);
};

} // namespace Hearthkit::AssetCatalog
