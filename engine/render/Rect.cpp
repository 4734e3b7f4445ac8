/*
 * Formats the stored fields to two decimals, leaving a negative size negative.
 */
#include "engine/render/Rect.h"

#include <fmt/format.h>

namespace engine {

std::string Rect::ToString() const {
    return fmt::format("(x:{:.2f}, y:{:.2f}, width:{:.2f}, height:{:.2f})", X, Y, Width, Height);
}

} // namespace engine
