#pragma once
// Runs the game actions of the run: the level's triggered entries, the actions collected items and
// obstacles start, and the tags that running actions hold.
#include <memory>

#include "game/runner/GameActions/Enum/GameActionTag.h"

namespace Tumblewick::Level::Data {
class CollectableData;
class GameAction;
} // namespace Tumblewick::Level::Data

namespace Tumblewick::Gameplay {

class IGameActionService {
public:
    virtual ~IGameActionService() = default;
    // Starts the actions of every untriggered level entry whose start conditions hold.
    virtual void CheckTriggerableActions() = 0;
    // Advances every running action.
    virtual void UpdateActiveActions() = 0;
    // Stops the actions whose end has come, then starts the queued ones.
    virtual void CheckCompletedActions() = 0;
    // Starts the collectable's action at once, at block row 0.
    virtual void StartCollectableActions(const std::shared_ptr<Level::Data::CollectableData>& collectableData) = 0;
    // Whether any running action holds the tag.
    virtual bool EvaluateTag(GameActions::Enum::GameActionTag tag) = 0;
    // Queues the action; it starts at the end of the next completion check.
    virtual void StartAction(const std::shared_ptr<Level::Data::GameAction>& gameAction) = 0;
    // Marks the first running start of this very object to stop at the next completion check.
    virtual void StopAction(const std::shared_ptr<Level::Data::GameAction>& gameAction) = 0;
};

} // namespace Tumblewick::Gameplay
