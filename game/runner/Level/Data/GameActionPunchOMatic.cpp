/*
 * Runs the gloves on top of the common power-up handling: a start adds four tags, hits pay coins
 * and are counted, and an ending stops the warning blink. Two nested blinking actions are started
 * and stopped through the game action service, one shortly before the end and one after a normal
 * stop. The blink flag and the obstacle count live in the action object, so they have to be put
 * back between runs.
 */
#include "game/runner/Level/Data/GameActionPunchOMatic.h"

#include "engine/content/Registration.h"
#include "engine/di/Container.h"
#include "framework/core/EventBus/IEventBus.h"
#include "game/runner/Gameplay/Events/PunchOMaticCollectedEvent.h"
#include "game/runner/Gameplay/Events/PunchOMaticHitEvent.h"
#include "game/runner/Gameplay/Events/PunchOMaticStoppedEvent.h"
#include "game/runner/Gameplay/ICoinCollectedService.h"
#include "game/runner/Gameplay/IGameActionService.h"
#include "game/runner/Level/Data/ContentChecks.h"
#include "game/services/Audio/IAudioService.h"
#include "liveops/GameAnalytics/AnalyticsEventTracker.h"

namespace Tumblewick::Level::Data {

using GameActions::Enum::GameActionTag;

namespace {
const std::string CollectCoinCue = "SFX_character_collect_coin"; // longer than a string holds inline
// Shared by AddGloveTags and the pause branch of SetPause, so a tag added here is also given up
// during a pause.
constexpr GameActionTag GloveTags[] = {GameActionTag::HasInvincibility, GameActionTag::AllowBreakObstacles,
                                       GameActionTag::MakeAllObstacleDestructibles, GameActionTag::SwitchLaneIgnoringCollision};
}

void GameActionPunchOMatic::Initialize() {
    GameActionPowerUps::Initialize();
    _gameActionService = Container->Resolve<Gameplay::IGameActionService>();
    _coinCollectedService = Container->Resolve<Gameplay::ICoinCollectedService>();
}

void GameActionPunchOMatic::AddGloveTags() {
    for (auto tag : GloveTags) AddTag(tag);
}

void GameActionPunchOMatic::OnStart() {
    GameActionPowerUps::OnStart();
    _isBlinking = false;
    AddGloveTags();
    engine::Forget(EventBus->Dispatch(Gameplay::Events::PunchOMaticCollectedEvent{}));
    // Gloves picked up soon after the last pair ended would otherwise still show that pair's
    // closing blink.
    _gameActionService->StopAction(_blinkAfterStop);
}

void GameActionPunchOMatic::OnUpdate(float deltaTime) {
    GameActionPowerUps::OnUpdate(deltaTime);
    // With an end at 10 and a blink of 3, this becomes true at Timer 7 and stays true, so the flag
    // is what keeps the blink from starting again on later steps.
    if (!_isBlinking && ReachedTimeBeforeEnd(*_blinkBeforeStop)) {
        _isBlinking = true;
        _gameActionService->StartAction(_blinkBeforeStop);
    }
}

void GameActionPunchOMatic::OnHitObstacle(const std::shared_ptr<Runtime::Obstacle>& obstacle) {
    GameActionPowerUps::OnHitObstacle(obstacle);
    // Paused gloves have no tags, so the hit is neither paid nor counted; the base class has still
    // been told of it.
    if (IsPaused) return;
    engine::Forget(EventBus->Dispatch(Gameplay::Events::PunchOMaticHitEvent{}));
    _coinCollectedService->CollectCoins(_coinsRewardOnDestroy);
    AudioService->PlaySfx("SFX_smash");
    AudioService->PlaySfx(CollectCoinCue);
    ++_obstaclesDestroyed;
}

void GameActionPunchOMatic::StopEffect() {
    engine::Forget(EventBus->Dispatch(Gameplay::Events::PunchOMaticStoppedEvent{}));
    _gameActionService->StopAction(_blinkBeforeStop);
}

void GameActionPunchOMatic::ReportCompletion() {
    AnalyticsEventTracker->TrackPowerupCompleted("gloves", _obstaclesDestroyed, "");
    // Cleared after the report so that the next run counts from 0.
    _obstaclesDestroyed = 0;
}

void GameActionPunchOMatic::OnStop() {
    GameActionPowerUps::OnStop();
    StopEffect();
    _isBlinking = false;
    // Only a normal stop starts this blink; finish, death and quit do not.
    _gameActionService->StartAction(_blinkAfterStop);
    ReportCompletion();
}

void GameActionPunchOMatic::OnFinishGame() {
    GameActionPowerUps::OnFinishGame();
    StopEffect();
    ReportCompletion();
}

void GameActionPunchOMatic::OnDeath() {
    GameActionPowerUps::OnDeath();
    StopEffect();
    // The count is dropped unreported, or it would be added to the next run's.
    _obstaclesDestroyed = 0;
}

void GameActionPunchOMatic::OnQuitGame() {
    GameActionPowerUps::OnQuitGame();
    StopEffect();
    _obstaclesDestroyed = 0;
}

void GameActionPunchOMatic::OnReset() {
    GameActionPowerUps::OnReset();
    // The end has moved away, so the warning blink is cut short and the flag cleared to let
    // OnUpdate start it again before the new end.
    _isBlinking = false;
    _gameActionService->StopAction(_blinkBeforeStop);
}

void GameActionPunchOMatic::SetPause(bool isPaused) {
    if (!_isPausableInBonusPath) return;
    IsPaused = isPaused;
    if (isPaused) {
        // A pause sends the same event as a real stop, but reports nothing and keeps the count,
        // since the run goes on after it.
        engine::Forget(EventBus->Dispatch(Gameplay::Events::PunchOMaticStoppedEvent{}));
        for (auto tag : GloveTags) RemoveTag(tag);
    } else {
        engine::Forget(EventBus->Dispatch(Gameplay::Events::PunchOMaticCollectedEvent{}));
        AddGloveTags();
    }
}

void GameActionPunchOMatic::Describe(engine::content::Fields<GameActionPunchOMatic>& f) {
    f.Base<GameActionPowerUps>();
    f.Field("CoinsRewardOnDestroy", &GameActionPunchOMatic::_coinsRewardOnDestroy);
    f.Field("BlinkBeforeStop", &GameActionPunchOMatic::_blinkBeforeStop);
    f.Field("BlinkAfterStop", &GameActionPunchOMatic::_blinkAfterStop);
}

void GameActionPunchOMatic::Validate(const engine::content::ReadContext& ctx) const {
    // OnUpdate dereferences this action without a null check, so its absence has to be caught when
    // the content is read.
    if (!_blinkBeforeStop) ContentChecks::Fail(ctx, ".BlinkBeforeStop", "the gloves need their blinking before the stop");
    if (!_blinkAfterStop) ContentChecks::Fail(ctx, ".BlinkAfterStop", "the gloves need their blinking after the stop");
}

TW_REGISTER_TYPE(GameActionPunchOMatic);

} // namespace Tumblewick::Level::Data
