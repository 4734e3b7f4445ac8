#include "game/runner/GameActions/Acceleration/GameActionAcceleration.h"

#include "engine/content/Serialization.h"

namespace Tumblewick::GameActions::Acceleration {

void GameActionAcceleration::Describe(engine::content::Fields<GameActionAcceleration>& f) {
    f.Base<Level::Data::GameAction>();
    f.Field("MaxSpeed", &GameActionAcceleration::_maxSpeed);
    f.Field("StartingSpeed", &GameActionAcceleration::_startingSpeed);
}

TW_REGISTER_TYPE(GameActionAcceleration);

} // namespace Tumblewick::GameActions::Acceleration
