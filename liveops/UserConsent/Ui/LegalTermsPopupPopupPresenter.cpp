/*
 * Forwards the popup's accept to the consent service without keeping any state of its own, and
 * declares the presenter to the container as an IUiPresenter.
 */
#include "liveops/UserConsent/Ui/LegalTermsPopupPopupPresenter.h"

#include "engine/di/Implements.h"
#include "liveops/UserConsent/IUserConsentService.h"

namespace Hearthkit::UserConsent {

LegalTermsPopupPopupPresenter::LegalTermsPopupPopupPresenter(std::shared_ptr<IUserConsentService> userConsentService)
    : _userConsentService(std::move(userConsentService)) {}

void LegalTermsPopupPopupPresenter::Accept() { _userConsentService->AcceptLegalTerms(); }

} // namespace Hearthkit::UserConsent

TW_DI_IMPLEMENTS(Hearthkit::Ui::IUiPresenter, Hearthkit::UserConsent::LegalTermsPopupPopupPresenter);
