/*
 * Passes the popup's two answers straight to the consent service, holding nothing but a shared
 * reference to it, and registers the presenter with the container as a UI presenter.
 */
#include "liveops/UserConsent/Ui/PersonalizedAdsPopupPresenter.h"

#include "engine/di/Implements.h"
#include "liveops/UserConsent/IUserConsentService.h"

namespace Hearthkit::UserConsent {

PersonalizedAdsPopupPresenter::PersonalizedAdsPopupPresenter(std::shared_ptr<IUserConsentService> userConsentService)
    : _userConsentService(std::move(userConsentService)) {}

void PersonalizedAdsPopupPresenter::Accept() { _userConsentService->AcceptPersonalizedAds(); }
void PersonalizedAdsPopupPresenter::Deny() { _userConsentService->DenyPersonalizedAds(); }

} // namespace Hearthkit::UserConsent

TW_DI_IMPLEMENTS(Hearthkit::Ui::IUiPresenter, Hearthkit::UserConsent::PersonalizedAdsPopupPresenter);
