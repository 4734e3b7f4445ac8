#pragma once
#include <memory>
#include <string>

#include "game/runner/GameActions/Acceleration/GameActionAcceleration.h"
#include "game/runner/GameActions/Blinking/GameActionBlinking.h"
#include "game/runner/GameActions/RestoreSpeed/GameActionRestoreSpeed.h"
#include "game/runner/Level/Data/GameActionPowerUps.h"

namespace Tumblewick::Level::Data {

// The rocket: flight above the track, paying coins per second of flight.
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

private:
    friend struct engine::content::Access;
    static void Describe(engine::content::Fields<GameActionRocket>& f);
    void Validate(const engine::content::ReadContext& ctx) const;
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
};

} // namespace Tumblewick::Level::Data
