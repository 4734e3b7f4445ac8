#pragma once
// Binds the anonymous device-id sign-in as the authentication back end.
#include "framework/core/Installers/BaseAdapterInstaller.h"

namespace Hearthkit::Authentication::LocalAuthentication {

class LocalAuthenticationInstaller : public Installers::BaseAdapterInstaller {
public:
    void Install(engine::di::Container& container) override;
    static void Describe(engine::content::Fields<LocalAuthenticationInstaller>& fields);
};

} // namespace Hearthkit::Authentication::LocalAuthentication
