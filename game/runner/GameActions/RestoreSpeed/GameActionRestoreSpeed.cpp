#include "game/runner/GameActions/RestoreSpeed/GameActionRestoreSpeed.h"

#include "engine/content/Serialization.h"

namespace Tumblewick::GameActions::RestoreSpeed {

void GameActionRestoreSpeed::Describe(engine::content::Fields<GameActionRestoreSpeed>& f) {
    f.Base<Level::Data::GameAction>();
    f.Field("StartingSpeed", &GameActionRestoreSpeed::_startingSpeed);
}

TW_REGISTER_TYPE(GameActionRestoreSpeed);

} // namespace Tumblewick::GameActions::RestoreSpeed
