/*
 * Hands the boot the consent service's own ShowPopups task, so this step lasts exactly as long as
 * that task does.
 */
#include "liveops/UserConsent/UserConsentBootAction.h"

#include "liveops/UserConsent/IUserConsentService.h"

namespace Hearthkit::UserConsent {

UserConsentBootAction::UserConsentBootAction(std::shared_ptr<IUserConsentService> userConsentService)
    : _userConsentService(std::move(userConsentService)) {}

engine::Task<> UserConsentBootAction::Execute() { return _userConsentService->ShowPopups(); }

} // namespace Hearthkit::UserConsent
