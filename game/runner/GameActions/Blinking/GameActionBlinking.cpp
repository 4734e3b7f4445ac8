#include "game/runner/GameActions/Blinking/GameActionBlinking.h"

#include "engine/content/Serialization.h"

namespace Tumblewick::GameActions::Blinking {

void GameActionBlinking::Describe(engine::content::Fields<GameActionBlinking>& f) {
    f.Base<Level::Data::GameAction>();
    f.Field("IntervalTime", &GameActionBlinking::_intervalTime);
}

void GameActionInvincibleBlinking::Describe(engine::content::Fields<GameActionInvincibleBlinking>& f) {
    f.Base<GameActionBlinking>();
    f.Field("OverlappingExtraTime", &GameActionInvincibleBlinking::_overlappingExtraTime);
}

TW_REGISTER_TYPE(GameActionBlinking);
TW_REGISTER_TYPE(GameActionInvincibleBlinking);

} // namespace Tumblewick::GameActions::Blinking
