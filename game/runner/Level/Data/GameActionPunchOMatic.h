#pragma once
#include <memory>

#include "game/runner/GameActions/Blinking/GameActionBlinking.h"
#include "game/runner/Level/Data/GameActionPowerUps.h"

namespace Tumblewick::Gameplay {
class ICoinCollectedService;
class IGameActionService;
} // namespace Tumblewick::Gameplay

namespace Tumblewick::Level::Data {

// The gloves: while they run the hero is invincible, breaks whatever it hits for coins and changes
// lane through obstacles. Each run ends with a report of the obstacles it broke (not after a death
// or a quit).
class GameActionPunchOMatic : public GameActionPowerUps {
public:
    int CoinsRewardOnDestroy() const noexcept { return _coinsRewardOnDestroy; }
    const std::shared_ptr<GameActions::Blinking::GameActionBlinking>& BlinkBeforeStop() const noexcept { return _blinkBeforeStop; }
    const std::shared_ptr<GameActions::Blinking::GameActionBlinking>& BlinkAfterStop() const noexcept { return _blinkAfterStop; }

    void Initialize() override;
    void OnStart() override;
    // Starts the before-stop blinking once, that blinking's time before the end.
    void OnUpdate(float deltaTime) override;
    // Pays the reward for the broken obstacle (nothing while paused).
    void OnHitObstacle(const std::shared_ptr<Runtime::Obstacle>& obstacle) override;
    void OnStop() override;
    void OnFinishGame() override;
    void OnDeath() override;
    void OnQuitGame() override;
    void OnReset() override;
    // Pausable gloves give up their tags while paused.
    void SetPause(bool isPaused) override;

private:
    friend struct engine::content::Access;
    static void Describe(engine::content::Fields<GameActionPunchOMatic>& f);
    void Validate(const engine::content::ReadContext& ctx) const;
    void AddGloveTags();
    void StopEffect();
    void ReportCompletion();

    int _coinsRewardOnDestroy = 0;
    std::shared_ptr<GameActions::Blinking::GameActionBlinking> _blinkBeforeStop;
    std::shared_ptr<GameActions::Blinking::GameActionBlinking> _blinkAfterStop;
    bool _isBlinking = false;
    int _obstaclesDestroyed = 0;
    std::shared_ptr<Gameplay::IGameActionService> _gameActionService;
    std::shared_ptr<Gameplay::ICoinCollectedService> _coinCollectedService;
};

} // namespace Tumblewick::Level::Data
