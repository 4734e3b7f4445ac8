/*
 * Opens the terms popup unless 1 is already stored, then waits for the answer, which the base
 * class saves.
 */
#include "liveops/UserConsent/Consents/LegalTerms.h"

#include "engine/prefs/PreferenceStore.h"
#include "framework/ui/IUiService.h"
#include "liveops/UserConsent/Ui/LegalTermsPopupView.h"
#include "liveops/UserConsent/UserConsentSettings.h"

namespace Hearthkit::UserConsent {

// Needs an object owned by a shared_ptr, or shared_from_this throws. The static coroutine holds
// that pointer across its waits.
engine::Task<> LegalTerms::ShowPopupAsync() { return ShowPopup(std::static_pointer_cast<LegalTerms>(shared_from_this())); }

engine::Task<> LegalTerms::ShowPopup(std::shared_ptr<LegalTerms> self) {
    // Only an accepted 1 lets the player past: a stored 0 (or anything else) asks again.
    if (engine::prefs::PlayerPrefs::GetInt(self->PreferenceKey(), 0) == 1) co_return;
    auto opening = self->UiService->OpenUiAsync<LegalTermsPopupView>(self->Settings->PopupLayerDefinition);
    co_await opening;
    // Reached after the popup has opened; a failed opening leaves the coroutine earlier and stores
    // nothing.
    auto response = SetUserResponseAsync(self);
    co_await response;
}

void LegalTerms::Close() { UiService->CloseUi<LegalTermsPopupView>(Settings->PopupLayerDefinition); }

} // namespace Hearthkit::UserConsent
