#pragma once
#include <array>
#include <string_view>

namespace Tumblewick::Powerup {

// The power-up ids; "none" marks a power-up action that is not an upgradable power-up.
struct PowerupConstants {
    static constexpr std::string_view None = "none";
    static constexpr std::string_view Gloves = "gloves";
    static constexpr std::string_view Rocket = "rocket";
    static constexpr std::array<std::string_view, 3> Powerups{None, Gloves, Rocket};
};

} // namespace Tumblewick::Powerup
