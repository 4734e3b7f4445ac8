#pragma once
// The terms of service and privacy policy: accept only. Asked at every start until 1 is stored.
#include "liveops/UserConsent/Consents/AUserConsent.h"

namespace Hearthkit::UserConsent {

class LegalTerms final : public AUserConsent {
public:
    using AUserConsent::AUserConsent;

    std::string PreferenceKey() const override { return "TOS_AND_PP_ACCEPTED"; }
    engine::Task<> ShowPopupAsync() override;
    void Close() override;

private:
    static engine::Task<> ShowPopup(std::shared_ptr<LegalTerms> self);
};

} // namespace Hearthkit::UserConsent
