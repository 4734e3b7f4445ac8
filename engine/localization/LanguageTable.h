#pragma once
// Authored term tables: one LanguageTable asset per language, listed by a LanguageSource asset.
//
//   { "$type": "LanguageTable", "Language": "English", "Code": "en", "Terms": { "play": "Play" } }
//   { "$type": "LanguageSource", "Languages": ["English", "Arabic"] }
#include <memory>
#include <string>
#include <vector>

#include "engine/base/OrderedMap.h"
#include "engine/content/Fields.h"

namespace engine::content {
class ReadContext;
}

namespace engine::localization {

struct LanguageTable {
    std::string Language;        // the name callers list and select
    std::string Code;            // e.g. "en", "ar"
    bool Enabled = true;         // a disabled language is not listed and cannot be selected
    bool RightToLeft = false;    // translations are shaped and reordered for display
    OrderedMap<std::string, std::string> Terms;

    static void Describe(content::Fields<LanguageTable>& fields);
    void Validate(const content::ReadContext& ctx) const;
};

struct LanguageSource {
    std::vector<std::shared_ptr<LanguageTable>> Languages; // in listing order; the first enabled one is current at start

    static void Describe(content::Fields<LanguageSource>& fields);
    // Refuses empty entries and two tables of one language.
    void Validate(const content::ReadContext& ctx) const;
};

} // namespace engine::localization
