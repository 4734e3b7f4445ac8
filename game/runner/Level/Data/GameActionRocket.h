#pragma once
#include <memory>
#include <string>

#include "game/runner/GameActions/Acceleration/GameActionAcceleration.h"
#include "game/runner/GameActions/Blinking/GameActionBlinking.h"
#include "game/runner/GameActions/RestoreSpeed/GameActionRestoreSpeed.h"
#include "game/runner/Level/Data/GameActionPowerUps.h"

namespace Tumblewick::Gameplay {
class ICoinCollectedService;
class IGameActionService;
} // namespace Tumblewick::Gameplay

namespace Tumblewick::Level::Data {

// The rocket: a flight at its own speed that pays coins per second of flight when it ends by time
// or with the level. A hit ends the flight without pay and is survived; another pick-up lengthens it.
class GameActionRocket : public GameActionPowerUps {
public:
    float CoinRewardPerSecond() const noexcept { return _coinRewardPerSecond; }
    const std::shared_ptr<GameActions::Acceleration::GameActionAcceleration>& AccelerationAction() const noexcept { return _acceleration; }
    const std::shared_ptr<GameActions::RestoreSpeed::GameActionRestoreSpeed>& DecelerationAction() const noexcept { return _deceleration; }
    const std::shared_ptr<GameActions::RestoreSpeed::GameActionRestoreSpeed>& HitSpeed() const noexcept { return _hitSpeed; }
    const std::shared_ptr<GameActions::Blinking::GameActionBlinking>& BlinkBeforeStop() const noexcept { return _blinkBeforeStop; }
    const std::shared_ptr<GameActions::Blinking::GameActionInvincibleBlinking>& BlinkAfterStop() const noexcept { return _blinkAfterStop; }
    const std::shared_ptr<GameActions::Blinking::GameActionInvincibleBlinking>& BlinkOnHit() const noexcept { return _blinkOnHit; }
    bool AllowReward() const noexcept { return _allowReward; }

    // Shows the rocket camera through its speed actions.
    void Initialize() override;
    void OnStart() override;
    // Starts the slow-down, then the blinking, each its own time before the end.
    void OnUpdate(float deltaTime) override;
    // Ends the flight unless something already protects the hero or the rocket is paused.
    void OnHitObstacle(const std::shared_ptr<Runtime::Obstacle>& obstacle) override;
    void OnStop() override;
    void OnFinishGame() override;
    void OnDeath() override;
    void OnQuitGame() override;
    // A resume starts the acceleration again (from the segment speed) unless slowing down.
    void OnPauseRun(bool isGamePaused) override;
    // Another pick-up during the slow-down accelerates again.
    void OnReset() override;
    // Pausable rockets land while paused and take off again after.
    void SetPause(bool isPaused) override;

private:
    friend struct engine::content::Access;
    static void Describe(engine::content::Fields<GameActionRocket>& f);
    void Validate(const engine::content::ReadContext& ctx) const;
    void AnnounceStop(bool withCollision, bool isHoleCollision);
    void PayReward();
    void ReportCompletion();
    float _coinRewardPerSecond = 0.f;
    std::shared_ptr<GameActions::Acceleration::GameActionAcceleration> _acceleration;
    std::shared_ptr<GameActions::RestoreSpeed::GameActionRestoreSpeed> _deceleration;
    std::shared_ptr<GameActions::RestoreSpeed::GameActionRestoreSpeed> _hitSpeed;
    std::shared_ptr<GameActions::Blinking::GameActionBlinking> _blinkBeforeStop;
    std::shared_ptr<GameActions::Blinking::GameActionInvincibleBlinking> _blinkAfterStop;
    std::shared_ptr<GameActions::Blinking::GameActionInvincibleBlinking> _blinkOnHit;
    bool _allowReward = false;
    bool _isDecelerating = false;
    bool _isBlinking = false;
    std::string _obstacleWhereUserDied;
    std::shared_ptr<Gameplay::IGameActionService> _gameActionService;
    std::shared_ptr<Gameplay::ICoinCollectedService> _coinCollectedService;
};

} // namespace Tumblewick::Level::Data
