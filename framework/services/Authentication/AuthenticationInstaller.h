#pragma once
// Binds IAuthenticationService; its back end comes from the adapter installer beside it.
#include "framework/core/Installers/BaseInstallerWithAdapter.h"

namespace Hearthkit::Authentication {

class AuthenticationInstaller : public Installers::BaseInstallerWithAdapter {
public:
    void Install(engine::di::Container& container) override;
    static void Describe(engine::content::Fields<AuthenticationInstaller>& fields);
};

} // namespace Hearthkit::Authentication
