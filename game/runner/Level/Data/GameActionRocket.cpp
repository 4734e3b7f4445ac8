/*
 * Flies the rocket by handing its speed over between nested actions: acceleration from the start,
 * deceleration near the end, or the hit speed after a collision. The nested actions run through
 * the game action service, while this class decides when to switch and keeps flags so that a
 * switch happens once. Endings share the stop event, but differ in whether they pay coins and
 * report the flight. Timer drives both the switches and the pay.
 */
#include "game/runner/Level/Data/GameActionRocket.h"

#include "engine/content/Registration.h"
#include "engine/di/Container.h"
#include "engine/math/Mathf.h"
#include "framework/core/EventBus/IEventBus.h"
#include "liveops/GameAnalytics/AnalyticsEventTracker.h"
#include "game/runner/Gameplay/Events/RocketCollectedEvent.h"
#include "game/runner/Gameplay/Events/RocketStoppedEvent.h"
#include "game/runner/Gameplay/ICoinCollectedService.h"
#include "game/runner/Gameplay/IGameActionService.h"
#include "game/runner/Level/Data/ContentChecks.h"
#include "game/runner/Level/Data/ObstacleData.h"
#include "game/runner/Level/Runtime/Obstacle.h"

namespace Tumblewick::Level::Data {

using GameActions::Enum::GameActionTag;

void GameActionRocket::Initialize() {
    GameActionPowerUps::Initialize();
    _gameActionService = Container->Resolve<Gameplay::IGameActionService>();
    _coinCollectedService = Container->Resolve<Gameplay::ICoinCollectedService>();
    // The three speed actions get the same camera, so a handover between them does not ask for
    // another one.
    _acceleration->CameraSettingType = Gameplay::Camera::VirtualCameraType::CameraRocket;
    _deceleration->CameraSettingType = Gameplay::Camera::VirtualCameraType::CameraRocket;
    _hitSpeed->CameraSettingType = Gameplay::Camera::VirtualCameraType::CameraRocket;
}

void GameActionRocket::OnStart() {
    GameActionPowerUps::OnStart();
    // A hit in an earlier flight may have left this false.
    _allowReward = true;
    _isDecelerating = false;
    _isBlinking = false;
    AddTag(GameActionTag::CustomSpeed);
    AddTag(GameActionTag::Rocket);
    _gameActionService->StartAction(_acceleration);
    engine::Forget(EventBus->Dispatch(Gameplay::Events::RocketCollectedEvent{}));
}

void GameActionRocket::OnUpdate(float deltaTime) {
    GameActionPowerUps::OnUpdate(deltaTime);
    // With an end at 8, a deceleration of 2 starts at Timer 6 and a blink of 1 at Timer 7. The two
    // checks are independent, so a blink longer than the deceleration would start first.
    if (!_isDecelerating && ReachedTimeBeforeEnd(*_deceleration)) {
        _isDecelerating = true;
        // The acceleration is stopped first so that the two do not both drive the speed.
        _gameActionService->StopAction(_acceleration);
        _gameActionService->StartAction(_deceleration);
    }
    if (!_isBlinking && ReachedTimeBeforeEnd(*_blinkBeforeStop)) {
        _isBlinking = true;
        _gameActionService->StartAction(_blinkBeforeStop);
    }
}

void GameActionRocket::OnHitObstacle(const std::shared_ptr<Runtime::Obstacle>& obstacle) {
    GameActionPowerUps::OnHitObstacle(obstacle);
    // Invincibility from another action, such as running gloves, lets the flight go on through the
    // hit.
    if (_gameActionService->EvaluateTag(GameActionTag::HasInvincibility) || IsPaused) return;
    // Cleared before the rocket's own stop is requested, so PayReward in OnStop finds it false and
    // pays nothing.
    _allowReward = false;
    _gameActionService->StopAction(_acceleration);
    _gameActionService->StopAction(_deceleration);
    _gameActionService->StopAction(weak_from_this().lock());
    _gameActionService->StartAction(_hitSpeed);
    _gameActionService->StartAction(_blinkOnHit);
    const auto data = obstacle ? obstacle->ResolvedData() : nullptr;
    // Only this announcement carries the collision and whether it was a hole; the one from OnStop
    // passes false for both.
    AnnounceStop(true, data && data->IsHole());
    // Kept for ReportCompletion, which sends it and then clears it. A missing obstacle or missing
    // data gives an empty id.
    _obstacleWhereUserDied = data ? data->Id() : std::string();
    // The rules test the tags after this handler: this very hit breaks what it may and is survived.
    AddTag(GameActionTag::AllowBreakObstacles);
    AddTag(GameActionTag::HasInvincibility);
}

void GameActionRocket::AnnounceStop(bool withCollision, bool isHoleCollision) {
    engine::Forget(EventBus->Dispatch(Gameplay::Events::RocketStoppedEvent(withCollision, isHoleCollision)));
}

void GameActionRocket::PayReward() {
    // Rounds down: 2.5 coins per second over 7.3 s is 18.25 and pays 18. Timer stands still during
    // a power-up pause and is not restarted by another pick-up, so the pay covers the whole flight
    // without its pauses.
    if (_allowReward) _coinCollectedService->CollectCoins(engine::Mathf::FloorToInt(_coinRewardPerSecond * Timer));
}

void GameActionRocket::ReportCompletion() {
    // Reports whole seconds, so 7.9 s is sent as 7.
    AnalyticsEventTracker->TrackPowerupCompleted("rocket", engine::Mathf::TruncateToInt(Timer), _obstacleWhereUserDied);
    _obstacleWhereUserDied.clear();
}

void GameActionRocket::OnStop() {
    GameActionPowerUps::OnStop();
    AnnounceStop(false, false);
    PayReward();
    _gameActionService->StartAction(_blinkAfterStop);
    ReportCompletion();
}

void GameActionRocket::OnFinishGame() {
    GameActionPowerUps::OnFinishGame();
    AnnounceStop(false, false);
    PayReward();
    ReportCompletion();
}

void GameActionRocket::OnDeath() {
    // A death neither pays nor reports the flight.
    GameActionPowerUps::OnDeath();
    AnnounceStop(false, false);
}

void GameActionRocket::OnQuitGame() {
    GameActionPowerUps::OnQuitGame();
    AnnounceStop(false, false);
    _obstacleWhereUserDied.clear();
}

void GameActionRocket::OnPauseRun(bool isGamePaused) {
    GameActionPowerUps::OnPauseRun(isGamePaused);
    // During the final slow-down the acceleration stays off, as it would work against the
    // deceleration already begun.
    if (!isGamePaused && !_isDecelerating) _gameActionService->StartAction(_acceleration);
}

void GameActionRocket::OnReset() {
    GameActionPowerUps::OnReset();
    // Before the slow-down the rocket is still under its acceleration, and the later end is
    // enough. With a duration of 8 and a deceleration of 2, a pick-up at 7 moves the end to 15;
    // clearing the flags lets the slow-down start again at 13.
    if (!_isDecelerating) return;
    _isDecelerating = false;
    _isBlinking = false;
    _gameActionService->StopAction(_deceleration);
    _gameActionService->StartAction(_acceleration);
}

void GameActionRocket::SetPause(bool isPaused) {
    if (!_isPausableInBonusPath) return;
    IsPaused = isPaused;
    if (isPaused) {
        AnnounceStop(false, false);
        RemoveTag(GameActionTag::CustomSpeed);
        RemoveTag(GameActionTag::Rocket);
        _gameActionService->StopAction(_acceleration);
        // Landing borrows the deceleration action but leaves _isDecelerating alone: that flag
        // stands for the slow-down before the end, which is still to come after the pause.
        _gameActionService->StartAction(_deceleration);
    } else {
        engine::Forget(EventBus->Dispatch(Gameplay::Events::RocketCollectedEvent{}));
        AddTag(GameActionTag::CustomSpeed);
        AddTag(GameActionTag::Rocket);
        _gameActionService->StartAction(_acceleration);
    }
}

void GameActionRocket::Describe(engine::content::Fields<GameActionRocket>& f) {
    f.Base<GameActionPowerUps>();
    f.Field("CoinRewardPerSecond", &GameActionRocket::_coinRewardPerSecond);
    f.Field("Acceleration", &GameActionRocket::_acceleration);
    f.Field("Deceleration", &GameActionRocket::_deceleration);
    f.Field("HitSpeed", &GameActionRocket::_hitSpeed);
    f.Field("BlinkBeforeStop", &GameActionRocket::_blinkBeforeStop);
    f.Field("BlinkAfterStop", &GameActionRocket::_blinkAfterStop);
    f.Field("BlinkOnHit", &GameActionRocket::_blinkOnHit);
    f.Field("AllowReward", &GameActionRocket::_allowReward);
}

void GameActionRocket::Validate(const engine::content::ReadContext& ctx) const {
    // Initialize and OnUpdate dereference several of these without a null check. Pairing each with
    // its field name lets the message say which one is missing.
    const std::pair<bool, const char*> nested[] = {
        {bool(_acceleration), "Acceleration"},       {bool(_deceleration), "Deceleration"},
        {bool(_hitSpeed), "HitSpeed"},               {bool(_blinkBeforeStop), "BlinkBeforeStop"},
        {bool(_blinkAfterStop), "BlinkAfterStop"},   {bool(_blinkOnHit), "BlinkOnHit"},
    };
    for (const auto& [set, name] : nested)
        if (!set) ContentChecks::Fail(ctx, std::string(".") + name, std::string("the rocket needs its nested action ") + name);
}

TW_REGISTER_TYPE(GameActionRocket);

} // namespace Tumblewick::Level::Data
