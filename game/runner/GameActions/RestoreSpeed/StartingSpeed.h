#pragma once
#include "engine/content/EnumNames.h"

namespace Tumblewick::GameActions::RestoreSpeed {

// Where a slow-down back to the segment speed starts from.
enum class StartingSpeed { Zero = 0, CurrentSpeed = 1 };
TW_ENUM(StartingSpeed, Zero, CurrentSpeed);

} // namespace Tumblewick::GameActions::RestoreSpeed
