/*
 * Formats a grid position as text with fixed decimals, so close values can print alike.
 */
#include "game/data/DataStructures/OffsettedGridPosition.h"

#include <fmt/format.h>

namespace Tumblewick::DataStructures {

std::string OffsettedGridPosition::ToString() const {
    return fmt::format("({}, {}, {:.2f}) ({:.1f})", Lane, YLevel, Z, ZLength);
}

} // namespace Tumblewick::DataStructures
