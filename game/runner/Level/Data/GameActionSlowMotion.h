#pragma once
#include "game/runner/Level/Data/GameAction.h"

namespace Tumblewick::Level::Data {

// Slows the game's time while it runs.
class GameActionSlowMotion : public GameAction {
public:
    // The time scale while it runs; above 0.
    float SpeedMultiplier() const noexcept { return _speedMultiplier; }

private:
    friend struct engine::content::Access;
    static void Describe(engine::content::Fields<GameActionSlowMotion>& f);
    void Validate(const engine::content::ReadContext& ctx) const;
    float _speedMultiplier = 0.5f;
};

} // namespace Tumblewick::Level::Data
