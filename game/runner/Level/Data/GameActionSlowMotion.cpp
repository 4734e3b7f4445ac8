/*
 * Slows the whole game by setting the global time scale while the action runs, and sets it to 1
 * when it stops.
 */
#include "game/runner/Level/Data/GameActionSlowMotion.h"

#include "engine/content/Registration.h"
#include "engine/time/Time.h"
#include "game/runner/Level/Data/ContentChecks.h"

namespace Tumblewick::Level::Data {

void GameActionSlowMotion::OnStart() {
    GameAction::OnStart();
    engine::Time::SetTimeScale(_speedMultiplier);
}

void GameActionSlowMotion::OnStop() {
    GameAction::OnStop();
    // Goes back to 1, not to the scale found at the start.
    engine::Time::SetTimeScale(1.f);
}

void GameActionSlowMotion::OnPauseRun(bool isGamePaused) {
    GameAction::OnPauseRun(isGamePaused);
    // A resume repeats the full start, base part included.
    if (!isGamePaused) GameActionSlowMotion::OnStart();
}

void GameActionSlowMotion::Describe(engine::content::Fields<GameActionSlowMotion>& f) {
    f.Base<GameAction>();
    f.Field("SpeedMultiplier", &GameActionSlowMotion::_speedMultiplier);
}

void GameActionSlowMotion::Validate(const engine::content::ReadContext& ctx) const {
    // At a scale of 0 the container skips updates, so the action's own timer would stand still.
    // The negated test also rejects NaN.
    if (!(_speedMultiplier > 0.f)) ContentChecks::Fail(ctx, ".SpeedMultiplier", "a slow-motion multiplier must be above 0");
}

TW_REGISTER_TYPE(GameActionSlowMotion);

} // namespace Tumblewick::Level::Data
