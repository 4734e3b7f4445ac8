#pragma once
// Anonymous sign-in with the device's unique identifier as user id: no account, server or password.
#include "framework/services/Authentication/IAuthenticationAdapter.h"

namespace Hearthkit::Authentication::LocalAuthentication {

class LocalAuthenticationAdapter final : public IAuthenticationAdapter {
public:
    void InitializeAdapter(IAuthenticationService&) override {}
    engine::Task<std::string> SignInAnonymous() override;
    void SignOut() override {}
};

} // namespace Hearthkit::Authentication::LocalAuthentication
