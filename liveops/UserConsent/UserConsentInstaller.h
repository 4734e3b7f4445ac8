#pragma once
// Binds the consent service and its authored settings, one instance each, and the boot step that
// shows the consent popups.
#include <memory>

#include "framework/core/Installers/BaseInstaller.h"
#include "liveops/UserConsent/UserConsentSettings.h"

namespace Hearthkit::UserConsent {

class UserConsentInstaller : public Installers::BaseInstaller {
public:
    std::shared_ptr<UserConsentSettings> Settings = std::make_shared<UserConsentSettings>();

    void Install(engine::di::Container& container) override;

    static void Describe(engine::content::Fields<UserConsentInstaller>& fields);
};

} // namespace Hearthkit::UserConsent
