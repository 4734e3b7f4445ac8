/*
 * Describe exposes Settings to the content system, and Install gives the container that very
 * object, so the service is built with the authored values.
 */
#include "liveops/UserConsent/UserConsentInstaller.h"

#include "engine/content/Registration.h"
#include "engine/di/Container.h"
#include "framework/core/Actions/IBootAction.h"
#include "framework/ui/IUiService.h"
#include "liveops/UserConsent/UserConsentBootAction.h"
#include "liveops/UserConsent/UserConsentService.h"

namespace Hearthkit::UserConsent {

void UserConsentInstaller::Install(engine::di::Container& container) {
    // The service lists two interfaces: IUserConsentService, which the boot step asks for, and
    // IDisposable, which offers Dispose without naming the concrete class.
    container.BindInterfacesTo<UserConsentService>().AsSingle();
    container.Bind<UserConsentSettings>().FromInstance(Settings);
    // Here rather than announced to every program's boot: the step needs this module's service.
    container.Bind<Actions::IBootAction>().To<UserConsentBootAction>().AsSingle();
}

void UserConsentInstaller::Describe(engine::content::Fields<UserConsentInstaller>& fields) {
    fields.Base<Installers::BaseInstaller>();
    fields.Field("Settings", &UserConsentInstaller::Settings);
}

TW_REGISTER_TYPE(UserConsentInstaller);
TW_REGISTER_TYPE(UserConsentSettings);

} // namespace Hearthkit::UserConsent
