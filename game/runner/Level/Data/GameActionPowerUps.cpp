#include "game/runner/Level/Data/GameActionPowerUps.h"

#include "engine/content/Serialization.h"
#include "game/runner/Level/Data/TriggerData.h"

namespace Tumblewick::Level::Data {

float GameActionPowerUps::MaxTime() const {
    if (_endConditions.empty()) return 0.f;
    auto* timer = dynamic_cast<const TriggerDataActiveTimer*>(_endConditions.front().get());
    return timer ? timer->Time() : 0.f;
}

void GameActionPowerUps::Describe(engine::content::Fields<GameActionPowerUps>& f) {
    f.Base<GameAction>();
    f.Field("IconAssetAddress", &GameActionPowerUps::_iconAssetAddress);
    f.Field("IsPausableInBonusPath", &GameActionPowerUps::_isPausableInBonusPath);
    f.Field("PowerupConstantType", &GameActionPowerUps::_powerupConstantType);
}

TW_REGISTER_TYPE(GameActionPowerUps);

} // namespace Tumblewick::Level::Data
