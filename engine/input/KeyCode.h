#pragma once
// The keyboard keys the game and the front ends know, named as bindings and content write them.
#include "engine/content/EnumNames.h"

namespace engine {

enum class KeyCode { Escape = 27, Space = 32, A = 97, D = 100, S = 115, W = 119, UpArrow = 273, DownArrow, RightArrow, LeftArrow };
TW_ENUM(KeyCode, Escape, Space, A, D, S, W, UpArrow, DownArrow, RightArrow, LeftArrow);

} // namespace engine
