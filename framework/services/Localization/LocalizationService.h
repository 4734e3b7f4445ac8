/*
 * Stands between callers and the localization back end: the container supplies the adapter named
 * in Inject, and results come straight from it with no caching here.
 */
#pragma once
// Forwards every call to its back end unchanged.
#include <memory>

#include "engine/di/Types.h"
#include "framework/services/Localization/ILocalizationService.h"

namespace Hearthkit::Localization {

class LocalizationService final : public ILocalizationService {
public:
    using Inject = engine::di::Deps<ILocalizationServiceAdapter>;
    explicit LocalizationService(std::shared_ptr<ILocalizationServiceAdapter> adapter);

    std::vector<std::string> GetAllLanguages() override { return _adapter->GetAllLanguages(); }
    std::string GetCurrentLanguage() override { return _adapter->GetCurrentLanguage(); }
    std::string GetTranslation(const std::string& key) override { return _adapter->GetTranslation(key); }
    void SetLanguage(const std::string& languageName) override { _adapter->SetLanguage(languageName); }

private:
    // Non-null once construction succeeds. Shared ownership keeps the back end alive at least as
    // long as this service.
    std::shared_ptr<ILocalizationServiceAdapter> _adapter;
};

} // namespace Hearthkit::Localization
