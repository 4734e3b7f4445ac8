#pragma once
// Binds ILocalizationService; its back end comes from the adapter installer beside it.
#include "framework/core/Installers/BaseInstallerWithAdapter.h"

namespace Hearthkit::Localization {

class LocalizationInstaller : public Installers::BaseInstallerWithAdapter {
public:
    void Install(engine::di::Container& container) override;
    static void Describe(engine::content::Fields<LocalizationInstaller>& fields);
};

} // namespace Hearthkit::Localization
