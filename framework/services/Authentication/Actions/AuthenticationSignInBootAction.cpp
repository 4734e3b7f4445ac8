/*
 * Hands the boot sequence the service's own sign-in task, so the step ends, or fails, exactly when
 * that task does; the closing registration lets the container find it as an IBootAction.
 */
#include "framework/services/Authentication/Actions/AuthenticationSignInBootAction.h"

#include "engine/di/Implements.h"

namespace Hearthkit::Authentication::Actions {

AuthenticationSignInBootAction::AuthenticationSignInBootAction(std::shared_ptr<IAuthenticationService> authenticationService)
    : _authenticationService(std::move(authenticationService)) {}

engine::Task<> AuthenticationSignInBootAction::Execute() { return _authenticationService->SignIn(); }

} // namespace Hearthkit::Authentication::Actions

TW_DI_IMPLEMENTS(Hearthkit::Actions::IBootAction, Hearthkit::Authentication::Actions::AuthenticationSignInBootAction);
