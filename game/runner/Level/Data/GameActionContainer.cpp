/*
 * Passes the run's events on to one game action, which other starts may share, so this object
 * keeps little beyond its row and two flags. It filters only updates, run pauses and power-up
 * pauses.
 */
#include "game/runner/Level/Data/GameActionContainer.h"

#include "engine/time/Time.h"
#include "game/runner/Level/Data/GameAction.h"
#include "game/runner/Level/Data/GameActionPowerUps.h"

namespace Tumblewick::Level::Data {

GameActionContainer::GameActionContainer(std::shared_ptr<Hearthkit::EventBus::IEventBus> eventBus,
                                         std::shared_ptr<Data::GameAction> gameAction, int blockPositionZ,
                                         engine::di::Container* container)
    : GameAction(std::move(gameAction)), BlockPositionZ(blockPositionZ) {
    // The calls go through the member because the parameter has been moved from; a null action
    // would crash here.
    GameAction->EventBus = std::move(eventBus);
    GameAction->Container = container;
}

void GameActionContainer::Start() { GameAction->OnStart(); }

void GameActionContainer::Update() {
    const float scale = engine::Time::TimeScale();
    if (!(scale > 0.f)) return;
    // At a time scale of 0.5 a scaled step of 0.01 s reaches the action as 0.02 s.
    GameAction->OnUpdate(engine::Time::DeltaTime() / scale);
}

void GameActionContainer::Stop() { GameAction->OnStop(); }

void GameActionContainer::PauseRun(bool isGamePaused) {
    if (!_closingGame) GameAction->OnPauseRun(isGamePaused);
}

void GameActionContainer::PausePowerUp(bool isPaused) {
    auto* powerUp = dynamic_cast<GameActionPowerUps*>(GameAction.get());
    // A repeated pause would make a rocket start its slow-down again.
    if (powerUp && powerUp->IsPaused != isPaused) powerUp->SetPause(isPaused);
}

void GameActionContainer::OnDeath() { GameAction->OnDeath(); }

void GameActionContainer::OnHitObstacle(const std::shared_ptr<Runtime::Obstacle>& obstacle) { GameAction->OnHitObstacle(obstacle); }

void GameActionContainer::OnFinishGame() { GameAction->OnFinishGame(); }

void GameActionContainer::OnQuitGame() {
    // Set before the action hears of the quit, and not cleared afterwards.
    _closingGame = true;
    GameAction->OnQuitGame();
}

void GameActionContainer::Reset() { GameAction->OnReset(); }

} // namespace Tumblewick::Level::Data
