#pragma once
// The four player actions; authored and stored action lists carry these numbers.
#include <cstdint>

#include "engine/content/EnumNames.h"

namespace Tumblewick::DataStructures {

enum class InputActionEnum : std::int32_t {
    LEFT = 0,
    RIGHT = 1,
    JUMP = 2,
    SLIDE = 3,
};
TW_ENUM(InputActionEnum, LEFT, RIGHT, JUMP, SLIDE);

} // namespace Tumblewick::DataStructures
