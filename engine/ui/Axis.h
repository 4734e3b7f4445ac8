#pragma once
// Axis flags; values combine.
#include <cstdint>

namespace engine {

enum class Axis : std::int32_t {
    None = 0,
    X = 1,
    Y = 2,
    Z = 4,
};

constexpr Axis operator|(Axis a, Axis b) { return static_cast<Axis>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b)); }

} // namespace engine
