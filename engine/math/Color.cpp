/*
 * Formats a colour as text with three decimals per channel.
 */
#include "engine/math/Color.h"

#include <fmt/format.h>

namespace engine {

std::string Color::ToString() const { return fmt::format("RGBA({:.3f}, {:.3f}, {:.3f}, {:.3f})", R, G, B, A); }

} // namespace engine
