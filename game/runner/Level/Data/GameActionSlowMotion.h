#pragma once
#include "game/runner/Level/Data/GameActionEndsByStop.h"

namespace Tumblewick::Level::Data {

// Slows the game's time while it runs; a death, the finish or a quit restore it as its stop does.
class GameActionSlowMotion : public GameActionEndsByStop<> {
public:
    // The time scale while it runs; above 0.
    float SpeedMultiplier() const noexcept { return _speedMultiplier; }

    // Sets the time scale to the multiplier.
    void OnStart() override;
    // Time scale 1.
    void OnStop() override;
    // A resume starts the slow motion again, its timer and tags from 0, over the time scale the
    // pause service has just restored.
    void OnPauseRun(bool isGamePaused) override;

private:
    friend struct engine::content::Access;
    static void Describe(engine::content::Fields<GameActionSlowMotion>& f);
    void Validate(const engine::content::ReadContext& ctx) const;
    float _speedMultiplier = 0.5f;
};

} // namespace Tumblewick::Level::Data
