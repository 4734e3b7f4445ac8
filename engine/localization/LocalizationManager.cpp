/*
 * Looks up translations in a shared, read-only LanguageSource and remembers the current language
 * by name. One mutex guards the source, the current name and the set of terms already warned
 * about. The public methods take it, and FindLanguage expects it to be held. Warnings are logged
 * after it is released.
 */
#include "engine/localization/LocalizationManager.h"

#include "engine/log/Log.h"

namespace engine::localization {

LocalizationManager& LocalizationManager::Global() {
    static LocalizationManager manager;
    return manager;
}

void LocalizationManager::SetSource(std::shared_ptr<const LanguageSource> source) {
    std::lock_guard lock(_mutex);
    _source = std::move(source);
    _current.clear();
    // New tables may lack other terms, so each term may warn once more.
    _warnedTerms.clear();
    if (!_source) return;
    for (const auto& table : _source->Languages)
        if (table && table->Enabled) {
            _current = table->Language;
            break;
        }
}

// Also finds disabled languages; callers that must refuse those check Enabled themselves. The
// pointer belongs to the source and is used only under the lock.
const LanguageTable* LocalizationManager::FindLanguage(const std::string& name) const {
    if (!_source) return nullptr;
    for (const auto& table : _source->Languages)
        if (table && table->Language == name) return table.get();
    return nullptr;
}

std::vector<std::string> LocalizationManager::GetAllLanguages(bool skipDisabled) const {
    std::lock_guard lock(_mutex);
    std::vector<std::string> names;
    if (!_source) return names;
    for (const auto& table : _source->Languages)
        if (table && (table->Enabled || !skipDisabled)) names.push_back(table->Language);
    return names;
}

std::string LocalizationManager::CurrentLanguage() const {
    std::lock_guard lock(_mutex);
    return _current;
}

bool LocalizationManager::SetCurrentLanguage(const std::string& language) {
    std::unique_lock lock(_mutex);
    const LanguageTable* table = FindLanguage(language);
    if (!table || !table->Enabled) {
        // CurrentLanguage locks the same mutex, which is not recursive, so holding it here would
        // deadlock.
        lock.unlock();
        Log::Warning("Localization: '" + language + "' is not an enabled language; the language stays '" + CurrentLanguage() + "'");
        return false;
    }
    _current = table->Language;
    return true;
}

std::string LocalizationManager::GetTranslation(const std::string& term, const TranslateOptions& options) {
    std::unique_lock lock(_mutex);
    // An override is not checked for Enabled, so a disabled language can still be translated into
    // this way.
    const std::string& language = options.OverrideLanguage.empty() ? _current : options.OverrideLanguage;
    const LanguageTable* table = FindLanguage(language);
    const std::string* text = table ? table->Terms.Find(term) : nullptr;
    // An empty translation counts as missing.
    if (!text || text->empty()) {
        // Keyed by term alone: a term reported for one language stays silent in another until the
        // source is replaced.
        const bool first = _warnedTerms.insert(term).second;
        // Built before unlocking, because language may refer to _current, which another thread
        // could then change.
        const std::string shown = language.empty() ? "no language" : "'" + language + "'";
        lock.unlock();
        if (first) Log::Warning("Localization: the term '" + term + "' has no translation in " + shown + "; showing the term");
        return term;
    }
    if (options.FixForRightToLeft && table->RightToLeft) return FixRightToLeft(*text, options.RightToLeft);
    return *text;
}

} // namespace engine::localization
