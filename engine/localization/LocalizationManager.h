#pragma once
// The localization package: the authored term tables, the enabled languages and the current
// language, and term translation. A term with no translation in the current language answers the
// term itself, with one warning per term. Placeholders in translations ("{0}") are left for the
// caller to fill. Global() is the process-wide package that the application fills from content.
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "engine/localization/LanguageTable.h"
#include "engine/localization/RightToLeft.h"

namespace engine::localization {

struct TranslateOptions {
    // Shape and reorder translations of right-to-left languages for display.
    bool FixForRightToLeft = true;
    RightToLeftOptions RightToLeft;
    // Translate in this language instead of the current one (empty: the current one).
    std::string OverrideLanguage;
};

class LocalizationManager {
public:
    static LocalizationManager& Global();

    // Replaces the tables; the first enabled language becomes current. Null: no languages.
    void SetSource(std::shared_ptr<const LanguageSource> source);

    // Language names in authored order; the disabled ones only when asked.
    std::vector<std::string> GetAllLanguages(bool skipDisabled = true) const;
    // Empty text while no language is enabled.
    std::string CurrentLanguage() const;
    // Selects an enabled language by name; any other name is refused with a warning and changes nothing.
    bool SetCurrentLanguage(const std::string& language);

    std::string GetTranslation(const std::string& term, const TranslateOptions& options = {});

private:
    const LanguageTable* FindLanguage(const std::string& name) const;

    mutable std::mutex _mutex;
    std::shared_ptr<const LanguageSource> _source;
    std::string _current;
    std::set<std::string> _warnedTerms;
};

} // namespace engine::localization
