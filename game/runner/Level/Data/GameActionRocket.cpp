#include "game/runner/Level/Data/GameActionRocket.h"

#include "engine/content/Serialization.h"
#include "game/runner/Level/Data/ContentChecks.h"

namespace Tumblewick::Level::Data {

void GameActionRocket::Describe(engine::content::Fields<GameActionRocket>& f) {
    f.Base<GameActionPowerUps>();
    f.Field("CoinRewardPerSecond", &GameActionRocket::_coinRewardPerSecond);
    f.Field("Acceleration", &GameActionRocket::_acceleration);
    f.Field("Deceleration", &GameActionRocket::_deceleration);
    f.Field("HitSpeed", &GameActionRocket::_hitSpeed);
    f.Field("BlinkBeforeStop", &GameActionRocket::_blinkBeforeStop);
    f.Field("BlinkAfterStop", &GameActionRocket::_blinkAfterStop);
    f.Field("BlinkOnHit", &GameActionRocket::_blinkOnHit);
    f.Field("AllowReward", &GameActionRocket::_allowReward);
}

void GameActionRocket::Validate(const engine::content::ReadContext& ctx) const {
    const std::pair<bool, const char*> nested[] = {
        {bool(_acceleration), "Acceleration"},       {bool(_deceleration), "Deceleration"},
        {bool(_hitSpeed), "HitSpeed"},               {bool(_blinkBeforeStop), "BlinkBeforeStop"},
        {bool(_blinkAfterStop), "BlinkAfterStop"},   {bool(_blinkOnHit), "BlinkOnHit"},
    };
    for (const auto& [set, name] : nested)
        if (!set) ContentChecks::Fail(ctx, std::string(".") + name, std::string("the rocket needs its nested action ") + name);
}

TW_REGISTER_TYPE(GameActionRocket);

} // namespace Tumblewick::Level::Data
