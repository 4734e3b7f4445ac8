#pragma once
#include "engine/content/EnumNames.h"

namespace Tumblewick::GameActions::Acceleration {

// Where a speed-up starts from.
enum class StartingSpeed { Zero = 0, CurrentSegment = 1 };
TW_ENUM(StartingSpeed, Zero, CurrentSegment);

} // namespace Tumblewick::GameActions::Acceleration
