/*
 * Binds the localization service as a single instance behind its interface. Resolving it also
 * needs a binding for ILocalizationServiceAdapter, because the service's constructor takes one.
 */
#include "framework/services/Localization/LocalizationInstaller.h"

#include "engine/content/Registration.h"
#include "engine/di/Container.h"
#include "framework/services/Localization/LocalizationService.h"

namespace Hearthkit::Localization {

void LocalizationInstaller::Install(engine::di::Container& container) {
    container.Bind<ILocalizationService>().To<LocalizationService>().AsSingle();
}

void LocalizationInstaller::Describe(engine::content::Fields<LocalizationInstaller>& fields) {
    fields.Base<Installers::BaseInstallerWithAdapter>();
}

TW_REGISTER_TYPE(LocalizationInstaller);

} // namespace Hearthkit::Localization
