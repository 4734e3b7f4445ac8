/*
 * Maps the localization operations onto one manager object, either the global one or one passed
 * in. No language or text is cached here, so every query asks the manager again.
 */
#include "framework/services/Localization/Package/LocalizationPackageAdapter.h"

namespace Hearthkit::Localization::Package {

LocalizationPackageAdapter::LocalizationPackageAdapter() : _package(engine::localization::LocalizationManager::Global()) {}

// Only a reference is kept, so the caller must keep the package alive for as long as this adapter
// is used.
LocalizationPackageAdapter::LocalizationPackageAdapter(engine::localization::LocalizationManager& package) : _package(package) {}

std::vector<std::string> LocalizationPackageAdapter::GetAllLanguages() { return _package.GetAllLanguages(/*skipDisabled=*/true); }

std::string LocalizationPackageAdapter::GetCurrentLanguage() { return _package.CurrentLanguage(); }

std::string LocalizationPackageAdapter::GetTranslation(const std::string& key) {
    engine::localization::TranslateOptions options;
    options.FixForRightToLeft = true;
    options.RightToLeft.MaxLineLength = 0;
    options.RightToLeft.IgnoreNumbers = true;
    return _package.GetTranslation(key, options);
}

void LocalizationPackageAdapter::SetLanguage(const std::string& languageName) { _package.SetCurrentLanguage(languageName); }

} // namespace Hearthkit::Localization::Package
