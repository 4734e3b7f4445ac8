/*
 * Maps a preset's id and its list of placements, after the fields of the base asset, and registers
 * the type with the content system.
 */
#include "game/runner/Level/Data/CollectablesPresetData.h"

#include "engine/content/Registration.h"

namespace Tumblewick::Level::Data {

void CollectablesPresetData::Describe(engine::content::Fields<CollectablesPresetData>& f) {
    f.Base<::Tumblewick::Data::TumblewickDataAsset>();
    f.Field("Id", &CollectablesPresetData::Id);
    f.Field("Collectables", &CollectablesPresetData::Collectables);
}

TW_REGISTER_TYPE(CollectablesPresetData);

} // namespace Tumblewick::Level::Data
