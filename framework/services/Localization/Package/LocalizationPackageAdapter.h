#pragma once
// The localization back end on the engine's localization package: only enabled languages are
// listed; translations use the current language with the right-to-left fix on (no line limit,
// numbers kept in order) and placeholders left as they stand.
#include "engine/localization/LocalizationManager.h"
#include "framework/services/Localization/ILocalizationService.h"

namespace Hearthkit::Localization::Package {

class LocalizationPackageAdapter final : public ILocalizationServiceAdapter {
public:
    // The process-wide package.
    LocalizationPackageAdapter();
    explicit LocalizationPackageAdapter(engine::localization::LocalizationManager& package);

    std::vector<std::string> GetAllLanguages() override;
    std::string GetCurrentLanguage() override;
    std::string GetTranslation(const std::string& key) override;
    void SetLanguage(const std::string& languageName) override;

private:
    engine::localization::LocalizationManager& _package;
};

} // namespace Hearthkit::Localization::Package
