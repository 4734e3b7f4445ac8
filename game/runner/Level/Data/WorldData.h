#pragma once
// The world: its levels and the level-end templates placed after the last block. Loading it checks
// the whole tree under it, including every object template it addresses.
#include <memory>

#include "framework/services/AssetCatalog/AssetAddress.h"
#include "game/data/Data/TumblewickDataAsset.h"
#include "game/runner/Gameplay/Camera/VirtualCameraType.h"
#include "game/runner/Level/Data/Enums.h"
#include "game/runner/Level/Data/LevelCollection.h"

namespace Tumblewick::Level::Data {

class WorldData : public ::Tumblewick::Data::TumblewickDataAsset {
public:
    Data::BonusPathType BonusPathType() const noexcept { return _bonusPathType; }
    // Placed after the last block when the last segment is a Main path.
    const Hearthkit::AssetCatalog::AssetAddress& LevelEndAssetAddress() const noexcept { return _levelEndAssetAddress; }
    // Placed after the last block when the last segment is a Side or Bonus path.
    const Hearthkit::AssetCatalog::AssetAddress& LevelEndBonusAssetAddress() const noexcept { return _levelEndBonusAssetAddress; }
    const std::shared_ptr<LevelCollection>& Levels() const noexcept { return _levels; }
    Gameplay::Camera::VirtualCameraType BonusPathCameraEffect() const noexcept { return _bonusPathCameraEffect; }

private:
    friend struct engine::content::Access;
    static void Describe(engine::content::Fields<WorldData>& f);
    void Validate(const engine::content::ReadContext& ctx) const;

    Data::BonusPathType _bonusPathType = Data::BonusPathType::None;
    Hearthkit::AssetCatalog::AssetAddress _levelEndAssetAddress;
    Hearthkit::AssetCatalog::AssetAddress _levelEndBonusAssetAddress;
    std::shared_ptr<LevelCollection> _levels;
    Gameplay::Camera::VirtualCameraType _bonusPathCameraEffect = Gameplay::Camera::VirtualCameraType::None;
};

} // namespace Tumblewick::Level::Data
