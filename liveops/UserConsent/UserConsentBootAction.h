#pragma once
// Boot step: waits, with no time limit, until the player has answered every consent popup that
// has no stored answer yet. Bound by the consent installer, so it runs wherever consent is installed.
#include <memory>

#include "engine/di/Types.h"
#include "framework/core/Actions/IBootAction.h"

namespace Hearthkit::UserConsent {

class IUserConsentService;

class UserConsentBootAction final : public Actions::IBootAction {
public:
    using Inject = engine::di::Deps<IUserConsentService>;
    explicit UserConsentBootAction(std::shared_ptr<IUserConsentService> userConsentService);

    std::string Name() const override { return "UserConsentBootAction"; }
    std::int32_t Priority() const override { return 102; }
    engine::Task<> Execute() override;

private:
    std::shared_ptr<IUserConsentService> _userConsentService;
};

} // namespace Hearthkit::UserConsent
