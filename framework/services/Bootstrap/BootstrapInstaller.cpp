/*
 * Binds the boot service, the settings authored on this installer and the boot actions, which the
 * container then passes to BootstrapService's constructor. The scene and analytics services it
 * also needs must be bound by other installers.
 */
#include "framework/services/Bootstrap/BootstrapInstaller.h"

#include "engine/content/Registration.h"
#include "engine/di/Container.h"
#include "framework/services/Bootstrap/BootstrapService.h"

namespace Hearthkit::Bootstrap {

void BootstrapInstaller::Install(engine::di::Container& container) {
    container.BindInterfacesTo<BootstrapService>().AsSingle();
    container.Bind<IBootstrapSettings>().FromInstance(std::shared_ptr<IBootstrapSettings>(Settings));
    InstallBootActions(container);
}

void BootstrapInstaller::InstallBootActions(engine::di::Container& container) {
    // A new boot action is picked up through its own TW_DI_IMPLEMENTS registration, with no change
    // here.
    container.BindAllImplementations<Actions::IBootAction>().AsSingle();
}

void BootstrapInstaller::Describe(engine::content::Fields<BootstrapInstaller>& fields) {
    fields.Base<Installers::BaseInstaller>();
    fields.Field("Settings", &BootstrapInstaller::Settings);
}

TW_REGISTER_TYPE(BootstrapInstaller);
TW_REGISTER_TYPE(BootstrapSettings);

} // namespace Hearthkit::Bootstrap
