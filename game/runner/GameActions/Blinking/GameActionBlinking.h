#pragma once
#include "game/runner/Level/Data/GameAction.h"

namespace Tumblewick::GameActions::Blinking {

// Toggles the hero's visibility every interval while it runs.
class GameActionBlinking : public Level::Data::GameAction {
public:
    float IntervalTime() const noexcept { return _intervalTime; }

protected:
    float _intervalTime = 0.f;
    bool _isVisible = false;

    friend struct engine::content::Access;
    static void Describe(engine::content::Fields<GameActionBlinking>& f);
};

// Blinking with invincibility; a hit near its end extends it.
class GameActionInvincibleBlinking : public GameActionBlinking {
public:
    float OverlappingExtraTime() const noexcept { return _overlappingExtraTime; }

private:
    friend struct engine::content::Access;
    static void Describe(engine::content::Fields<GameActionInvincibleBlinking>& f);
    float _overlappingExtraTime = 0.5f;
};

} // namespace Tumblewick::GameActions::Blinking
