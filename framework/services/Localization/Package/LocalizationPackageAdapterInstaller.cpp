/*
 * Supplies the localization service's back end from the engine's package, as a single instance.
 */
#include "framework/services/Localization/Package/LocalizationPackageAdapterInstaller.h"

#include "engine/content/Registration.h"
#include "engine/di/Container.h"
#include "framework/services/Localization/LocalizationService.h"
#include "framework/services/Localization/Package/LocalizationPackageAdapter.h"

namespace Hearthkit::Localization::Package {

void LocalizationPackageAdapterInstaller::Install(engine::di::Container& container) {
    // The condition names the concrete class whose constructor takes the adapter. Another service
    // class asking for the same interface would not match this binding and would need its own.
    container.Bind<ILocalizationServiceAdapter>()
        .To<LocalizationPackageAdapter>()
        .AsSingle()
        .WhenInjectedInto<LocalizationService>();
}

void LocalizationPackageAdapterInstaller::Describe(engine::content::Fields<LocalizationPackageAdapterInstaller>& fields) {
    fields.Base<Installers::BaseAdapterInstaller>();
}

TW_REGISTER_TYPE(LocalizationPackageAdapterInstaller);

} // namespace Hearthkit::Localization::Package
