#pragma once
// The game actions of the run. Only what the level objects call so far.
#include <memory>

namespace Tumblewick::Level::Data {
class CollectableData;
class GameAction;
} // namespace Tumblewick::Level::Data

namespace Tumblewick::Gameplay {

class IGameActionService {
public:
    virtual ~IGameActionService() = default;
    // Starts the collectable's action at once, at block row 0.
    virtual void StartCollectableActions(const std::shared_ptr<Level::Data::CollectableData>& collectableData) = 0;
    // Queues the action; it starts at the end of the next completion check.
    virtual void StartAction(const std::shared_ptr<Level::Data::GameAction>& gameAction) = 0;
};

} // namespace Tumblewick::Gameplay
