#pragma once
// The phone's advertising identifier and limit-ad-tracking flag, read once when made. A failed read
// gives INVALID with the limit set: an unknown answer is no permission to track.
#include "liveops/UserConsent/AdvertisingIdentifier/AAdvertisingIdentifier.h"

namespace Hearthkit::UserConsent {

class GAID final : public AAdvertisingIdentifier {
public:
    GAID();

    bool isTrackingAllowed() const override { return !_isLimitAdTrackingEnabled; }
    bool HasNativePopup() const override { return false; }
    engine::Task<bool> RequestTrackingAuthorizationAsync() override { return engine::Task<bool>::FromResult(true); }

protected:
    std::string GetInternal() override { return _advertisingId; }

private:
    std::string _advertisingId;
    bool _isLimitAdTrackingEnabled = true;
};

} // namespace Hearthkit::UserConsent
