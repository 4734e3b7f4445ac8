/*
 * Rounds both components to two decimals, so close vectors can print alike.
 */
#include "engine/math/Vector2.h"

#include <fmt/format.h>

namespace engine {

std::string Vector2::ToString() const { return fmt::format("({:.2f}, {:.2f})", X, Y); }

} // namespace engine
