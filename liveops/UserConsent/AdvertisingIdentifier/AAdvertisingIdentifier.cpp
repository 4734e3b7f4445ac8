/*
 * Answers from the preference store while the stored text is valid, and otherwise asks the
 * platform's GetInternal and stores its answer.
 */
#include "liveops/UserConsent/AdvertisingIdentifier/AAdvertisingIdentifier.h"

#include <algorithm>

#include "engine/prefs/PreferenceStore.h"

namespace Hearthkit::UserConsent {

std::string AAdvertisingIdentifier::Get() {
    std::string cached = engine::prefs::PlayerPrefs::GetString(PREFERENCE_KEY);
    if (IsValid(cached)) return cached;
    std::string current = GetInternal();
    // An invalid answer is stored too, but IsValid rejects it on the next call, so the device is
    // asked again.
    engine::prefs::PlayerPrefs::SetString(PREFERENCE_KEY, current);
    return current;
}

bool AAdvertisingIdentifier::IsValid(const std::string& value) {
    const bool blank = std::all_of(value.begin(), value.end(), [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    });
    // all_of is true for an empty range, so an empty text counts as blank.
    return !blank && value != INVALID;
}

} // namespace Hearthkit::UserConsent
