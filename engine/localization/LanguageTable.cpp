/*
 * Tells the content system which fields the language assets have, checks them and registers both
 * types.
 */
#include "engine/localization/LanguageTable.h"

#include <set>

#include "engine/content/Registration.h"

namespace engine::localization {

void LanguageTable::Describe(content::Fields<LanguageTable>& fields) {
    fields.Field("Language", &LanguageTable::Language);
    fields.Field("Code", &LanguageTable::Code);
    fields.Field("Enabled", &LanguageTable::Enabled);
    fields.Field("RightToLeft", &LanguageTable::RightToLeft);
    fields.Field("Terms", &LanguageTable::Terms);
}

void LanguageTable::Validate(const content::ReadContext& ctx) const {
    // The name is the key for selecting a language, and LocalizationManager uses empty text to
    // mean that none is selected.
    if (Language.empty()) ctx.Fail("a language table needs a Language name");
}

void LanguageSource::Describe(content::Fields<LanguageSource>& fields) { fields.Field("Languages", &LanguageSource::Languages); }

void LanguageSource::Validate(const content::ReadContext& ctx) const {
    std::set<std::string> names;
    for (const auto& table : Languages) {
        // Has to come before the name check, which reads through the pointer; Fail must not
        // return.
        if (!table) ctx.Fail("an entry of Languages is empty");
        // The insert reports false for a name already seen. Disabled tables count too, because
        // lookup by name does not skip them.
        if (!names.insert(table->Language).second) ctx.Fail("the language '" + table->Language + "' is listed twice");
    }
}

TW_REGISTER_TYPE(LanguageTable);
TW_REGISTER_TYPE(LanguageSource);

} // namespace engine::localization
