#pragma once
// Whether ads may be personalized: accept or deny, asked once. On a platform with a native tracking
// prompt that prompt answers it at every start instead. Holds the device's advertising identifier,
// read when this is made.
#include "liveops/UserConsent/Consents/AUserConsent.h"

namespace Hearthkit::UserConsent {

class AAdvertisingIdentifier;

class PersonalizedAds final : public AUserConsent {
public:
    // With the phone's advertising identifier.
    PersonalizedAds(std::shared_ptr<UserConsentSettings> settings, std::shared_ptr<Ui::IUiService> uiService);
    PersonalizedAds(std::shared_ptr<UserConsentSettings> settings, std::shared_ptr<Ui::IUiService> uiService,
                    std::shared_ptr<AAdvertisingIdentifier> advertisingIdentifier);

    std::string PreferenceKey() const override { return "ALLOW_PERSONALIZED_ADS"; }
    engine::Task<> ShowPopupAsync() override;
    void Close() override;

    AAdvertisingIdentifier& AdvertisingIdentifier() const { return *_advertisingIdentifier; }

private:
    static engine::Task<> ShowPopup(std::shared_ptr<PersonalizedAds> self);

    std::shared_ptr<AAdvertisingIdentifier> _advertisingIdentifier;
};

} // namespace Hearthkit::UserConsent
