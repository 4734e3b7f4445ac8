#include "game/runner/Level/Data/GameActionPunchOMatic.h"

#include "engine/content/Serialization.h"
#include "game/runner/Level/Data/ContentChecks.h"

namespace Tumblewick::Level::Data {

void GameActionPunchOMatic::Describe(engine::content::Fields<GameActionPunchOMatic>& f) {
    f.Base<GameActionPowerUps>();
    f.Field("CoinsRewardOnDestroy", &GameActionPunchOMatic::_coinsRewardOnDestroy);
    f.Field("BlinkBeforeStop", &GameActionPunchOMatic::_blinkBeforeStop);
    f.Field("BlinkAfterStop", &GameActionPunchOMatic::_blinkAfterStop);
}

void GameActionPunchOMatic::Validate(const engine::content::ReadContext& ctx) const {
    if (!_blinkBeforeStop) ContentChecks::Fail(ctx, ".BlinkBeforeStop", "the gloves need their blinking before the stop");
    if (!_blinkAfterStop) ContentChecks::Fail(ctx, ".BlinkAfterStop", "the gloves need their blinking after the stop");
}

TW_REGISTER_TYPE(GameActionPunchOMatic);

} // namespace Tumblewick::Level::Data
