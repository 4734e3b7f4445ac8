#include "game/runner/GameActions/Speedbooster/GameActionSpeedbooster.h"

#include "engine/content/Serialization.h"
#include "game/runner/Level/Data/ContentChecks.h"

namespace Tumblewick::GameActions::Speedbooster {

void GameActionSpeedbooster::Describe(engine::content::Fields<GameActionSpeedbooster>& f) {
    f.Base<Level::Data::GameAction>();
    f.Field("Acceleration", &GameActionSpeedbooster::_acceleration);
    f.Field("Deceleration", &GameActionSpeedbooster::_deceleration);
}

void GameActionSpeedbooster::Validate(const engine::content::ReadContext& ctx) const {
    if (!_acceleration) Level::Data::ContentChecks::Fail(ctx, ".Acceleration", "the speed booster needs its acceleration");
    if (!_deceleration) Level::Data::ContentChecks::Fail(ctx, ".Deceleration", "the speed booster needs its deceleration");
}

TW_REGISTER_TYPE(GameActionSpeedbooster);

} // namespace Tumblewick::GameActions::Speedbooster
