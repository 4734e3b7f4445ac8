#pragma once
// A reusable group of collectable placements for block authoring; the run does not read it.
#include <memory>
#include <string>
#include <vector>

#include "game/data/Data/TumblewickDataAsset.h"
#include "game/runner/Level/Data/CollectableData.h"

namespace Tumblewick::Level::Data {

class CollectablesPresetData : public ::Tumblewick::Data::TumblewickDataAsset {
public:
    std::string Id;
    std::vector<std::shared_ptr<CollectableDataContainer>> Collectables;

private:
    friend struct engine::content::Access;
    static void Describe(engine::content::Fields<CollectablesPresetData>& f);
};

} // namespace Tumblewick::Level::Data
