#pragma once
// The personalized-ads popup's logic: accept allows personalized ads, deny refuses them.
#include <memory>

#include "engine/di/Types.h"
#include "framework/ui/IUiPresenter.h"

namespace Hearthkit::UserConsent {

class IUserConsentService;

class PersonalizedAdsPopupPresenter final : public Ui::IUiPresenter {
public:
    using Inject = engine::di::Deps<IUserConsentService>;
    explicit PersonalizedAdsPopupPresenter(std::shared_ptr<IUserConsentService> userConsentService);

    void Accept();
    void Deny();

private:
    std::shared_ptr<IUserConsentService> _userConsentService;
};

} // namespace Hearthkit::UserConsent
