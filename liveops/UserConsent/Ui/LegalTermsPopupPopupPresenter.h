#pragma once
// The legal-terms popup's logic: its accept button accepts the terms.
#include <memory>

#include "engine/di/Types.h"
#include "framework/ui/IUiPresenter.h"

namespace Hearthkit::UserConsent {

class IUserConsentService;

class LegalTermsPopupPopupPresenter final : public Ui::IUiPresenter {
public:
    using Inject = engine::di::Deps<IUserConsentService>;
    explicit LegalTermsPopupPopupPresenter(std::shared_ptr<IUserConsentService> userConsentService);

    void Accept();

private:
    std::shared_ptr<IUserConsentService> _userConsentService;
};

} // namespace Hearthkit::UserConsent
