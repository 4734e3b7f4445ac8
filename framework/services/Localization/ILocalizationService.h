#pragma once
// Languages and term translation. Placeholders in a translation are left for the caller to fill.
#include <string>
#include <vector>

namespace Hearthkit::Localization {

class ILocalizationService {
public:
    virtual ~ILocalizationService() = default;
    virtual std::vector<std::string> GetAllLanguages() = 0;
    virtual std::string GetCurrentLanguage() = 0;
    virtual std::string GetTranslation(const std::string& key) = 0;
    virtual void SetLanguage(const std::string& languageName) = 0;
};

// The localization back end: the same operations.
class ILocalizationServiceAdapter {
public:
    virtual ~ILocalizationServiceAdapter() = default;
    virtual std::vector<std::string> GetAllLanguages() = 0;
    virtual std::string GetCurrentLanguage() = 0;
    virtual std::string GetTranslation(const std::string& key) = 0;
    virtual void SetLanguage(const std::string& languageName) = 0;
};

} // namespace Hearthkit::Localization
