#pragma once
#include <memory>

#include "game/runner/Level/Data/GameActionEndsByStop.h"

namespace engine {
class Sequence;
}

namespace Tumblewick::GameActions::Blinking {

// Toggles the hero's visibility every interval while it runs; a death, the finish or a quit stop it
// as its own stop does.
class GameActionBlinking : public Level::Data::GameActionEndsByStop<> {
public:
    ~GameActionBlinking() override;
    float IntervalTime() const noexcept { return _intervalTime; }

    // Toggles the visibility at once, then every interval, until stopped.
    void OnStart() override;
    // Stops the toggling; the hero is shown again.
    void OnStop() override;

protected:
    float _intervalTime = 0.f;
    bool _isVisible = false;
    std::shared_ptr<engine::Sequence> _sequence;

private:
    void Toggle();
    void StopSequence();

protected:

    friend struct engine::content::Access;
    static void Describe(engine::content::Fields<GameActionBlinking>& f);
};

// Blinking with invincibility; a hit near its end extends it.
class GameActionInvincibleBlinking : public GameActionBlinking {
public:
    float OverlappingExtraTime() const noexcept { return _overlappingExtraTime; }

    // Blinks and holds HasInvincibility.
    void OnStart() override;
    // A hit within the last OverlappingExtraTime seconds lengthens the run by that much.
    void OnHitObstacle(const std::shared_ptr<Level::Runtime::Obstacle>& obstacle) override;

private:
    friend struct engine::content::Access;
    static void Describe(engine::content::Fields<GameActionInvincibleBlinking>& f);
    float _overlappingExtraTime = 0.5f;
};

} // namespace Tumblewick::GameActions::Blinking
