#include "engine/prefs/SystemInfo.h"

#include <fmt/format.h>

#include <random>

#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"

namespace engine {

namespace {
bool IsIdentifier(const std::string& text) {
    if (text.size() != 32) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}
} // namespace

std::string SystemInfo::DeviceUniqueIdentifier() {
    auto& store = prefs::PlayerPrefs::Store();
    std::string id = store.GetString(DeviceIdPreferenceKey);
    if (IsIdentifier(id)) return id;
    // A stored id that cannot serve is replaced, and the sign-in id changes with it: say so.
    if (store.HasKey(DeviceIdPreferenceKey))
        Log::Warning(fmt::format("The device id stored under '{}' is not a text of 32 lower-case hexadecimal digits; "
                                 "a new one replaces it, and the sign-in id changes",
                                 DeviceIdPreferenceKey));
    // Not the seeded game random: the id must differ between devices, not replay.
    std::random_device entropy;
    static constexpr char Digits[] = "0123456789abcdef";
    id.clear();
    for (int i = 0; i < 32; ++i) id.push_back(Digits[entropy() & 0xF]);
    store.SetString(DeviceIdPreferenceKey, id);
    return id;
}

} // namespace engine
