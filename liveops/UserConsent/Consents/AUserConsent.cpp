/*
 * Links a popup's buttons to a stored answer. SetUserResponseAsync waits on the completion source,
 * Accept or Deny completes it through Answer, and the resumed wait saves the value to the store
 * and the cache.
 */
#include "liveops/UserConsent/Consents/AUserConsent.h"

#include "engine/prefs/PreferenceStore.h"
#include "framework/ui/IUiService.h"
#include "liveops/UserConsent/UserConsentSettings.h"

namespace Hearthkit::UserConsent {

AUserConsent::AUserConsent(std::shared_ptr<UserConsentSettings> settings, std::shared_ptr<Ui::IUiService> uiService)
    : Settings(std::move(settings)), UiService(std::move(uiService)) {}

bool AUserConsent::Consent() {
    if (!_cachedConsent) _cachedConsent = engine::prefs::PlayerPrefs::GetInt(PreferenceKey(), 0) == 1;
    return *_cachedConsent;
}

void AUserConsent::SetConsent(bool value) {
    engine::prefs::PlayerPrefs::SetInt(PreferenceKey(), value ? 1 : 0);
    _cachedConsent = value;
}

bool AUserConsent::HasSavedValue() const { return engine::prefs::PlayerPrefs::HasKey(PreferenceKey()); }

// Replacing the source drops this object's hold on the old one; a later Answer completes the new
// source, not the abandoned wait.
void AUserConsent::AbandonAnswer() { _popupClosedCompletion = engine::TaskCompletionSource<bool>(); }

void AUserConsent::Answer(bool value) {
    // A second tap before the popup has gone (or any later call) would close it again and answer
    // what is already answered.
    if (_popupClosedCompletion.GetTask().IsCompleted()) return;
    // Closing comes before completing, so the popup is told to close before the waiting code can
    // go on.
    Close();
    _popupClosedCompletion.TrySetResult(value);
}

engine::Task<> AUserConsent::SetUserResponseAsync(std::shared_ptr<AUserConsent> self) {
    // The self parameter keeps the consent alive while the wait is suspended.
    auto answered = self->_popupClosedCompletion.GetTask();
    const bool answer = co_await answered;
    self->SetConsent(answer);
}

} // namespace Hearthkit::UserConsent
