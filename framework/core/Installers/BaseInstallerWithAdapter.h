#pragma once
// The installer of a service with one chosen back end. Its adapter fields are authored data only;
// a service installer derived from it overrides Install and binds its service there.
#include "engine/content/AssetRef.h"
#include "framework/core/Installers/BaseAdapterInstaller.h"

#include <string>

namespace Hearthkit::Installers {

class BaseInstallerWithAdapter : public BaseInstaller {
public:
    BaseInstallerWithAdapter() = default;

    // Binds nothing, whatever the adapter fields hold.
    void Install(engine::di::Container& container) override;

    std::string SelectedAdapter;
    engine::content::AssetRef<BaseAdapterInstaller> adapterInstaller;

    static void Describe(engine::content::Fields<BaseInstallerWithAdapter>& fields);
};

} // namespace Hearthkit::Installers
