#pragma once
#include "game/data/Data/DataAssetCollection.h"
#include "game/runner/Level/Data/LevelData.h"

namespace Tumblewick::Level::Data {

// The levels of a world, level 1 first.
class LevelCollection : public ::Tumblewick::Data::DataAssetCollection<LevelData> {
    friend struct engine::content::Access;
    static void Describe(engine::content::Fields<LevelCollection>& f) {
        f.Base<::Tumblewick::Data::DataAssetCollection<LevelData>>();
    }
};

} // namespace Tumblewick::Level::Data
