#pragma once
// One running start of a game action: the action object (shared by every start of it), the row of
// the block that started it, and the stop mark the completion check reads.
#include <memory>

namespace Hearthkit::EventBus {
class IEventBus;
}
namespace engine::di {
class Container;
}
namespace Tumblewick::Level::Runtime {
class Obstacle;
}

namespace Tumblewick::Level::Data {

class GameAction;

class GameActionContainer {
public:
    // Hands the bus and the container to the action.
    GameActionContainer(std::shared_ptr<Hearthkit::EventBus::IEventBus> eventBus, std::shared_ptr<Data::GameAction> gameAction,
                        int blockPositionZ, engine::di::Container* container);

    std::shared_ptr<Data::GameAction> GameAction;
    int BlockPositionZ = 0;
    bool MustStop = false;

    void Start();
    // Advances the action by the step's time in real seconds (delta / time scale); nothing at a time
    // scale of 0 or below.
    void Update();
    void Stop();
    void ForceStop() { MustStop = true; }
    // Skipped once the run is being quit.
    void PauseRun(bool isGamePaused);
    // Only on power-ups, and only on a change.
    void PausePowerUp(bool isPaused);
    void OnDeath();
    void OnHitObstacle(const std::shared_ptr<Runtime::Obstacle>& obstacle);
    void OnFinishGame();
    void OnQuitGame();
    void Reset();

private:
    bool _closingGame = false;
};

} // namespace Tumblewick::Level::Data
