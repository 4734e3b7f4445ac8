#pragma once
// The player's two stored answers (legal terms, personalized ads), the advertising identifier and
// whether tracking is allowed, and the popups that ask for the answers still missing.
#include <string>

#include "engine/tasks/Task.h"

namespace Hearthkit::UserConsent {

class IUserConsentService {
public:
    virtual ~IUserConsentService() = default;
    virtual void AcceptLegalTerms() = 0;
    virtual void AcceptPersonalizedAds() = 0;
    virtual void DenyPersonalizedAds() = 0;
    virtual std::string GetAdvertisingId() = 0;
    virtual bool GetPersonalizedAdsConsent() = 0;
    virtual bool IsTrackingAllowed() = 0;
    // Completes when every popup it had to show has been answered; fails when one cannot open.
    virtual engine::Task<> ShowPopups() = 0;
};

} // namespace Hearthkit::UserConsent
