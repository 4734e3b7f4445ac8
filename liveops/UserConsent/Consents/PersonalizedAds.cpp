/*
 * Gets the personalized-ads answer in one of two ways: from the platform's own prompt, or from the
 * game's popup when no answer is stored yet. Both end in SetConsent, directly or through the base
 * class's wait.
 */
#include "liveops/UserConsent/Consents/PersonalizedAds.h"

#include "framework/ui/IUiService.h"
#include "liveops/UserConsent/AdvertisingIdentifier/GAID.h"
#include "liveops/UserConsent/Ui/PersonalizedAdsPopupView.h"
#include "liveops/UserConsent/UserConsentSettings.h"

namespace Hearthkit::UserConsent {

// Making the GAID queries the phone's identifier during this construction. It reports no native
// popup, so this constructor leads to the game's own popup.
PersonalizedAds::PersonalizedAds(std::shared_ptr<UserConsentSettings> settings, std::shared_ptr<Ui::IUiService> uiService)
    : PersonalizedAds(std::move(settings), std::move(uiService), std::make_shared<GAID>()) {}

PersonalizedAds::PersonalizedAds(std::shared_ptr<UserConsentSettings> settings, std::shared_ptr<Ui::IUiService> uiService,
                                 std::shared_ptr<AAdvertisingIdentifier> advertisingIdentifier)
    : AUserConsent(std::move(settings), std::move(uiService)), _advertisingIdentifier(std::move(advertisingIdentifier)) {}

engine::Task<> PersonalizedAds::ShowPopupAsync() {
    return ShowPopup(std::static_pointer_cast<PersonalizedAds>(shared_from_this()));
}

engine::Task<> PersonalizedAds::ShowPopup(std::shared_ptr<PersonalizedAds> self) {
    // Checked before the stored value, so the platform's current answer replaces an older one.
    if (self->_advertisingIdentifier->HasNativePopup()) {
        auto request = self->_advertisingIdentifier->RequestTrackingAuthorizationAsync();
        const bool allowed = co_await request;
        self->SetConsent(allowed);
        co_return;
    }
    // Tests that a value exists, not that it is 1: a stored 0 is a finished denial and is not
    // asked again.
    if (self->HasSavedValue()) co_return;
    auto opening = self->UiService->OpenUiAsync<PersonalizedAdsPopupView>(self->Settings->PopupLayerDefinition);
    co_await opening;
    auto response = SetUserResponseAsync(self);
    co_await response;
}

void PersonalizedAds::Close() { UiService->CloseUi<PersonalizedAdsPopupView>(Settings->PopupLayerDefinition); }

} // namespace Hearthkit::UserConsent
