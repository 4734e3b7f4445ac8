/*
 * Exposes the load mode and the data name as named content fields and registers the type, so that
 * the settings can be authored.
 */
#include "framework/services/TitleData/TitleDataSettings.h"

#include "engine/content/Registration.h"

namespace Hearthkit::TitleData {

void TitleDataSettings::Describe(engine::content::Fields<TitleDataSettings>& fields) {
    fields.Field("DataLoadMode", &TitleDataSettings::DataLoadMode);
    fields.Field("TitleDataName", &TitleDataSettings::TitleDataName);
}

TW_REGISTER_TYPE(TitleDataSettings);

} // namespace Hearthkit::TitleData
