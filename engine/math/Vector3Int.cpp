/*
 * Formats the three components as decimal text, as in (1, -2, 3).
 */
#include "engine/math/Vector3Int.h"

#include <fmt/format.h>

namespace engine {

std::string Vector3Int::ToString() const { return fmt::format("({}, {}, {})", X, Y, Z); }

} // namespace engine
