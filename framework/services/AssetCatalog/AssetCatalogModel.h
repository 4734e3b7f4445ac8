#pragma once
// What the asset catalog holds: loaded assets and scene instances, each by runtime key, in the
// order they were stored.
#include "engine/assets/AssetObject.h"
#include "engine/assets/SceneInstance.h"
#include "engine/base/OrderedMap.h"

#include <string>

namespace Hearthkit::AssetCatalog {

class AssetCatalogModel {
public:
    engine::OrderedMap<std::string, engine::AssetObject> AssetsCache;
    engine::OrderedMap<std::string, engine::SceneInstance> SceneInstancesCache;
};

} // namespace Hearthkit::AssetCatalog
