#pragma once
// Languages and term translation. Placeholders in a translation are left for the caller to fill.
#include <string>
#include <vector>

namespace Hearthkit::Localization {

namespace detail {
// The operations shared by the service and its back end.
class LocalizationOperations {
public:
    virtual ~LocalizationOperations() = default;
    virtual std::vector<std::string> GetAllLanguages() = 0;
    virtual std::string GetCurrentLanguage() = 0;
    virtual std::string GetTranslation(const std::string& key) = 0;
    virtual void SetLanguage(const std::string& languageName) = 0;
};
} // namespace detail

class ILocalizationService : public detail::LocalizationOperations {};

// The localization back end.
class ILocalizationServiceAdapter : public detail::LocalizationOperations {};

} // namespace Hearthkit::Localization
