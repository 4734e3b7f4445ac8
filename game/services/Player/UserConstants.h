#pragma once
#include <string_view>

namespace Tumblewick::Player {

// The keys of the game's user data.
struct UserConstants {
    static constexpr std::string_view ContentMainGame = "main_game";
    static constexpr std::string_view CurrentLevel = "current_level";
    static constexpr std::string_view Coins = "coins";
    static constexpr std::string_view FreeRevive = "free_revive_available";
    // {0}: the power-up id.
    static constexpr std::string_view PowerupVo = "powerup_vo_{0}";
};

} // namespace Tumblewick::Player
