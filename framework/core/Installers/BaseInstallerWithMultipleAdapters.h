#pragma once
// The installer of a service that runs several back ends at once. Its adapter fields are authored
// data only; a service installer derived from it overrides Install and binds its service there.
#include "engine/content/AssetRef.h"
#include "framework/core/Installers/BaseAdapterInstaller.h"

#include <string>
#include <vector>

namespace Hearthkit::Installers {

class BaseInstallerWithMultipleAdapters : public BaseInstaller {
public:
    BaseInstallerWithMultipleAdapters() = default;

    // Binds nothing, whatever the adapter fields hold.
    void Install(engine::di::Container& container) override;

    std::vector<std::string> SelectedAdapters;
    std::vector<engine::content::AssetRef<BaseAdapterInstaller>> AdapterInstallers;

    static void Describe(engine::content::Fields<BaseInstallerWithMultipleAdapters>& fields);
};

} // namespace Hearthkit::Installers
