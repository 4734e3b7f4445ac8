#pragma once
#include "engine/content/EnumNames.h"

namespace Tumblewick::GameActions::Enum {

// Behaviour switches that running game actions hold and the gameplay rules query.
enum class GameActionTag {
    HasInvincibility = 0,
    AllowBreakObstacles = 1,
    MakeAllObstacleDestructibles = 2,
    SwitchLaneIgnoringCollision = 3,
    CustomSpeed = 4,
    Rocket = 5,
};
TW_ENUM(GameActionTag, HasInvincibility, AllowBreakObstacles, MakeAllObstacleDestructibles, SwitchLaneIgnoringCollision,
        CustomSpeed, Rocket);

} // namespace Tumblewick::GameActions::Enum
