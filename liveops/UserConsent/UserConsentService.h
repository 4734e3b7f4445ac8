#pragma once
// Owns the legal-terms and personalized-ads consents and answers for them; the advertising
// identifier and the tracking flag are the personalized-ads consent's, whatever its answer.
#include <memory>

#include "engine/di/IDisposable.h"
#include "engine/di/Types.h"
#include "liveops/UserConsent/IUserConsentService.h"

namespace Hearthkit::Ui {
class IUiService;
}

namespace Hearthkit::UserConsent {

class LegalTerms;
class PersonalizedAds;
class UserConsentSettings;

class UserConsentService final : public IUserConsentService,
                                 public engine::di::IDisposable,
                                 public std::enable_shared_from_this<UserConsentService> {
public:
    using Interfaces = engine::di::Types<IUserConsentService, engine::di::IDisposable>;
    using Inject = engine::di::Deps<Ui::IUiService, UserConsentSettings>;
    // Reads the device's advertising identifier.
    UserConsentService(std::shared_ptr<Ui::IUiService> uiService, std::shared_ptr<UserConsentSettings> settings);
    // With the consents made by the caller.
    UserConsentService(std::shared_ptr<LegalTerms> legalTerms, std::shared_ptr<PersonalizedAds> personalizedAds);

    void AcceptLegalTerms() override;
    void AcceptPersonalizedAds() override;
    void DenyPersonalizedAds() override;
    std::string GetAdvertisingId() override;
    bool GetPersonalizedAdsConsent() override;
    bool IsTrackingAllowed() override;
    // The legal terms' popup, then the personalized ads'.
    engine::Task<> ShowPopups() override;
    // Popups still waiting for an answer are abandoned (their frames hold this service).
    void Dispose() override;

private:
    static engine::Task<> ShowPopupsAsync(std::shared_ptr<UserConsentService> self);

    std::shared_ptr<LegalTerms> _legalTerms;
    std::shared_ptr<PersonalizedAds> _personalizedAds;
};

} // namespace Hearthkit::UserConsent
