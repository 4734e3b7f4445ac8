#include "game/runner/Level/Data/GameActionPowerUps.h"

#include "engine/content/Serialization.h"

namespace Tumblewick::Level::Data {

void GameActionPowerUps::Describe(engine::content::Fields<GameActionPowerUps>& f) {
    f.Base<GameAction>();
    f.Field("IconAssetAddress", &GameActionPowerUps::_iconAssetAddress);
    f.Field("IsPausableInBonusPath", &GameActionPowerUps::_isPausableInBonusPath);
    f.Field("PowerupConstantType", &GameActionPowerUps::_powerupConstantType);
}

TW_REGISTER_TYPE(GameActionPowerUps);

} // namespace Tumblewick::Level::Data
