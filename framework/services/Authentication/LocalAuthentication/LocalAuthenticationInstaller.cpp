/*
 * Supplies the adapter that AuthenticationService takes as an optional dependency, as a single
 * shared instance.
 */
#include "framework/services/Authentication/LocalAuthentication/LocalAuthenticationInstaller.h"

#include "engine/content/Registration.h"
#include "engine/di/Container.h"
#include "framework/services/Authentication/LocalAuthentication/LocalAuthenticationAdapter.h"

namespace Hearthkit::Authentication::LocalAuthentication {

void LocalAuthenticationInstaller::Install(engine::di::Container& container) {
    // With no adapter bound at all, here or by another installer, SignIn would complete without a
    // user id or an event.
    container.Bind<IAuthenticationAdapter>().To<LocalAuthenticationAdapter>().AsSingle();
}

void LocalAuthenticationInstaller::Describe(engine::content::Fields<LocalAuthenticationInstaller>& fields) {
    fields.Base<Installers::BaseAdapterInstaller>();
}

TW_REGISTER_TYPE(LocalAuthenticationInstaller);

} // namespace Hearthkit::Authentication::LocalAuthentication
