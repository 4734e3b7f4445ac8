#pragma once
// Binds the localization-package back end, for the localization service only.
#include "framework/core/Installers/BaseAdapterInstaller.h"

namespace Hearthkit::Localization::Package {

class LocalizationPackageAdapterInstaller : public Installers::BaseAdapterInstaller {
public:
    void Install(engine::di::Container& container) override;
    static void Describe(engine::content::Fields<LocalizationPackageAdapterInstaller>& fields);
};

} // namespace Hearthkit::Localization::Package
