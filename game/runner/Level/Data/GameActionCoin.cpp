#include "game/runner/Level/Data/GameActionCoin.h"

#include "engine/content/Serialization.h"

namespace Tumblewick::Level::Data {
TW_REGISTER_TYPE(GameAction);
TW_REGISTER_TYPE(GameActionCoin);
} // namespace Tumblewick::Level::Data
