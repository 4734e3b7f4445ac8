#pragma once
// The base of placeable objects: an id and the object template that the pool lends.
#include <string>

#include "engine/content/Access.h"
#include "engine/content/Fields.h"
#include "framework/services/AssetCatalog/AssetAddress.h"
#include "game/data/Data/TumblewickDataAsset.h"

namespace Tumblewick::Level::Data {

class RunObjectData : public ::Tumblewick::Data::TumblewickDataAsset {
public:
    const std::string& Id() const noexcept { return _id; }
    const Hearthkit::AssetCatalog::AssetAddress& AssetAddress() const noexcept { return _assetAddress; }

protected:
    std::string _id;
    Hearthkit::AssetCatalog::AssetAddress _assetAddress;

private:
    friend struct engine::content::Access;
    static void Describe(engine::content::Fields<RunObjectData>& f);
};

} // namespace Tumblewick::Level::Data
