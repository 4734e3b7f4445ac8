/*
 * Binds the id and template address without checking them; a derived type that needs a template
 * must check for it, as ObstacleData does.
 */
#include "game/runner/Level/Data/RunObjectData.h"

#include "engine/content/Registration.h"

namespace Tumblewick::Level::Data {

void RunObjectData::Describe(engine::content::Fields<RunObjectData>& f) {
    f.Base<::Tumblewick::Data::TumblewickDataAsset>();
    f.Field("Id", &RunObjectData::_id);
    f.Field("AssetAddress", &RunObjectData::_assetAddress);
}

TW_REGISTER_TYPE(RunObjectData);

} // namespace Tumblewick::Level::Data
