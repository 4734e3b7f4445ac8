/*
 * Queries the advertising SDK in the constructor and keeps the result in two fields, which the
 * getters then read, so a later change on the device is not noticed by an existing object.
 */
#include "liveops/UserConsent/AdvertisingIdentifier/GAID.h"

#include <fmt/format.h>

#include "engine/sdk/AdvertisingIdClient.h"
#include "framework/core/Logger/HKLogger.h"

namespace Hearthkit::UserConsent {

GAID::GAID() {
    try {
        const auto info = engine::sdk::AdvertisingIdClient::GetAdvertisingIdInfo();
        _advertisingId = info.GetId();
        _isLimitAdTrackingEnabled = info.IsLimitAdTrackingEnabled();
    } catch (const std::exception& e) {
        // Both fields are set again because the exception may come after GetId has already stored
        // an identifier.
        _advertisingId = INVALID;
        _isLimitAdTrackingEnabled = true;
        Logger::HKLogger::Error(fmt::format("exception getting advertising id: {0}", e.what()));
    } catch (...) {
        _advertisingId = INVALID;
        _isLimitAdTrackingEnabled = true;
        Logger::HKLogger::Error("exception getting advertising id: unknown exception");
    }
}

} // namespace Hearthkit::UserConsent
