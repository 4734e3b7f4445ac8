#pragma once
// A save folder whose player has answered the first start's consent questions (the terms accepted,
// personalized ads allowed), as content/Scripts/AnswerConsent.json answers them: a boot from it
// does not wait at the legal-terms popup.
#include "engine/prefs/PreferenceStore.h"

#include <filesystem>

namespace tests {

// Written only when not answered yet: tests that share a folder may boot from it at the same time.
inline void AnswerConsent(const std::filesystem::path& saveDir) {
    std::filesystem::create_directories(saveDir);
    engine::prefs::PreferenceStore store(saveDir);
    if (store.GetInt("TOS_AND_PP_ACCEPTED") == 1 && store.GetInt("ALLOW_PERSONALIZED_ADS") == 1) return;
    store.SetInt("TOS_AND_PP_ACCEPTED", 1);
    store.SetInt("ALLOW_PERSONALIZED_ADS", 1);
    store.Save();
}

} // namespace tests
