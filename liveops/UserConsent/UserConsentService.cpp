/*
 * Forwards answers and queries to two consent objects and runs their popups one after the other.
 * The constructor that takes the UI service builds both consents from the same settings and
 * delegates to the other constructor. ShowPopups starts a coroutine that keeps the service alive,
 * and Dispose abandons the answers it may be waiting for.
 */
#include "liveops/UserConsent/UserConsentService.h"

#include "framework/ui/IUiService.h"
#include "liveops/UserConsent/AdvertisingIdentifier/AAdvertisingIdentifier.h"
#include "liveops/UserConsent/Consents/LegalTerms.h"
#include "liveops/UserConsent/Consents/PersonalizedAds.h"
#include "liveops/UserConsent/UserConsentSettings.h"

namespace Hearthkit::UserConsent {

UserConsentService::UserConsentService(std::shared_ptr<Ui::IUiService> uiService, std::shared_ptr<UserConsentSettings> settings)
    : UserConsentService(std::make_shared<LegalTerms>(settings, uiService), std::make_shared<PersonalizedAds>(settings, uiService)) {}

UserConsentService::UserConsentService(std::shared_ptr<LegalTerms> legalTerms, std::shared_ptr<PersonalizedAds> personalizedAds)
    : _legalTerms(std::move(legalTerms)), _personalizedAds(std::move(personalizedAds)) {}

void UserConsentService::AcceptLegalTerms() { _legalTerms->Accept(); }
void UserConsentService::AcceptPersonalizedAds() { _personalizedAds->Accept(); }
void UserConsentService::DenyPersonalizedAds() { _personalizedAds->Deny(); }
std::string UserConsentService::GetAdvertisingId() { return _personalizedAds->AdvertisingIdentifier().Get(); }
bool UserConsentService::GetPersonalizedAdsConsent() { return _personalizedAds->Consent(); }
bool UserConsentService::IsTrackingAllowed() { return _personalizedAds->AdvertisingIdentifier().isTrackingAllowed(); }

void UserConsentService::Dispose() {
    _legalTerms->AbandonAnswer();
    _personalizedAds->AbandonAnswer();
}

// shared_from_this needs a shared_ptr to own the service already; without one it throws
// std::bad_weak_ptr.
engine::Task<> UserConsentService::ShowPopups() { return ShowPopupsAsync(shared_from_this()); }

// Static, with the owner as a parameter: the coroutine frame keeps self across each wait, where a
// member coroutine would hold only a raw this.
engine::Task<> UserConsentService::ShowPopupsAsync(std::shared_ptr<UserConsentService> self) {
    auto legalTerms = self->_legalTerms->ShowPopupAsync();
    co_await legalTerms;
    auto personalizedAds = self->_personalizedAds->ShowPopupAsync();
    co_await personalizedAds;
}

} // namespace Hearthkit::UserConsent
