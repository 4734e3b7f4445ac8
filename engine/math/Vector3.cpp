/*
 * Rounds each component to two decimals, so tiny values print as zero.
 */
#include "engine/math/Vector3.h"

#include <fmt/format.h>

namespace engine {

std::string Vector3::ToString() const { return fmt::format("({:.2f}, {:.2f}, {:.2f})", X, Y, Z); }

} // namespace engine
