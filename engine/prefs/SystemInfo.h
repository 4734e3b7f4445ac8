#pragma once
// Device facts the game asks the platform for.
#include <string>

namespace engine {

class SystemInfo {
public:
    static constexpr const char* DeviceIdPreferenceKey = "engine.deviceUniqueIdentifier";

    // A random identifier made on the first call and kept in the preference store, so one device
    // (one save folder) answers the same text on every start: 32 lower-case hexadecimal digits.
    static std::string DeviceUniqueIdentifier();
};

} // namespace engine
