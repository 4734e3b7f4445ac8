#pragma once
// The device's advertising identifier behind a platform's own query, cached in the preference store
// under PREFERENCE_KEY: a valid cached identifier wins over what the device answers now.
#include <string>

#include "engine/tasks/Task.h"

namespace Hearthkit::UserConsent {

class AAdvertisingIdentifier {
public:
    static constexpr const char* INVALID = "00000000-0000-0000-0000-000000000000";
    static constexpr const char* PREFERENCE_KEY = "CACHED ADVERTISING IDENTIFIER";

    virtual ~AAdvertisingIdentifier() = default;

    virtual bool isTrackingAllowed() const = 0;
    // Whether the platform asks the player itself (in place of the game's own popup).
    virtual bool HasNativePopup() const = 0;
    virtual engine::Task<bool> RequestTrackingAuthorizationAsync() = 0;

    // The cached identifier when it is valid; otherwise the device's, which is cached (valid or not).
    std::string Get();
    // False for an empty or all-blank text and for INVALID.
    static bool IsValid(const std::string& value);

protected:
    virtual std::string GetInternal() = 0;
};

} // namespace Hearthkit::UserConsent
