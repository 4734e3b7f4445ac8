/*
 * Binds a single AuthenticationService for the container, so its users share one adapter and one
 * event bus; the adapter is an optional dependency, so this binding also holds when no back end is
 * bound.
 */
#include "framework/services/Authentication/AuthenticationInstaller.h"

#include "engine/content/Registration.h"
#include "engine/di/Container.h"
#include "framework/services/Authentication/AuthenticationService.h"

namespace Hearthkit::Authentication {

void AuthenticationInstaller::Install(engine::di::Container& container) {
    container.Bind<IAuthenticationService>().To<AuthenticationService>().AsSingle();
}

void AuthenticationInstaller::Describe(engine::content::Fields<AuthenticationInstaller>& fields) {
    fields.Base<Installers::BaseInstallerWithAdapter>();
}

TW_REGISTER_TYPE(AuthenticationInstaller);

} // namespace Hearthkit::Authentication
