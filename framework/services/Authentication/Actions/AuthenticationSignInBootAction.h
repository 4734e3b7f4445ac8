#pragma once
// Boot step: signs the player in and waits until every listener has taken the user id.
#include <memory>

#include "engine/di/Types.h"
#include "framework/core/Actions/IBootAction.h"
#include "framework/services/Authentication/IAuthenticationService.h"

namespace Hearthkit::Authentication::Actions {

class AuthenticationSignInBootAction final : public Hearthkit::Actions::IBootAction {
public:
    using Inject = engine::di::Deps<IAuthenticationService>;
    explicit AuthenticationSignInBootAction(std::shared_ptr<IAuthenticationService> authenticationService);

    std::string Name() const override { return "AuthenticationSignInBootAction"; }
    std::int32_t Priority() const override { return 90; }
    engine::Task<> Execute() override;

private:
    std::shared_ptr<IAuthenticationService> _authenticationService;
};

} // namespace Hearthkit::Authentication::Actions
