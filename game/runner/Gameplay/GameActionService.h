#pragma once
// Runs the game actions of the run (see IGameActionService). The running list changes only when an
// action starts (Add) and in the completion check, never while it is walked: action callbacks queue
// starts with StartAction and mark stops with StopAction. Every listener completes at once.
#include <memory>
#include <vector>

#include "engine/di/IDisposable.h"
#include "engine/di/IInitializable.h"
#include "engine/di/Types.h"
#include "framework/core/EventBus/IEventListener.h"
#include "game/runner/GameActions/Events/GameActionFinishGameEvent.h"
#include "game/runner/Gameplay/Events/CharacterDeathEvent.h"
#include "game/runner/Gameplay/Events/CharacterMovedLanes.h"
#include "game/runner/Gameplay/Events/CharacterMovedYLevelEvent.h"
#include "game/runner/Gameplay/Events/CharacterReachedNewRow.h"
#include "game/runner/Gameplay/Events/HitObstacleEvent.h"
#include "game/runner/Gameplay/Events/QuitGameEvent.h"
#include "game/runner/Gameplay/IGameActionService.h"
#include "game/runner/Level/Data/GameActionContainer.h"
#include "game/runner/Level/Data/TriggerValidationData.h"
#include "game/runner/Level/Data/TriggerableActionsData.h"
#include "game/runner/Level/Events/LevelServiceInitializedEvent.h"
#include "game/runner/Level/Events/SegmentChangedEvent.h"
#include "game/services/Pause/Events/PauseGameEvent.h"

namespace Hearthkit::EventBus {
class IEventBus;
}
namespace engine::di {
class Container;
}
namespace Tumblewick::Level {
class ILevelService;
}

namespace Tumblewick::Gameplay {

class GameActionService final : public IGameActionService,
                                public engine::di::IInitializable,
                                public engine::di::IDisposable,
                                public Hearthkit::EventBus::IEventListener<Level::Events::LevelServiceInitializedEvent>,
                                public Hearthkit::EventBus::IEventListener<Pause::Events::PauseGameEvent>,
                                public Hearthkit::EventBus::IEventListener<Events::CharacterReachedNewRow>,
                                public Hearthkit::EventBus::IEventListener<Events::CharacterMovedLanes>,
                                public Hearthkit::EventBus::IEventListener<Events::CharacterMovedYLevelEvent>,
                                public Hearthkit::EventBus::IEventListener<Events::CharacterDeathEvent>,
                                public Hearthkit::EventBus::IEventListener<GameActions::GameActionFinishGameEvent>,
                                public Hearthkit::EventBus::IEventListener<Events::QuitGameEvent>,
                                public Hearthkit::EventBus::IEventListener<Events::HitObstacleEvent>,
                                public Hearthkit::EventBus::IEventListener<SegmentChangedEvent>,
                                public std::enable_shared_from_this<GameActionService> {
public:
    using Interfaces = engine::di::Types<IGameActionService, engine::di::IInitializable, engine::di::IDisposable>;

    // The container is the one that owns this service; actions resolve their services from it.
    GameActionService(std::shared_ptr<Hearthkit::EventBus::IEventBus> eventBus, std::shared_ptr<Level::ILevelService> levelService,
                      engine::di::Container* diContainer);

    void CheckTriggerableActions() override;
    void UpdateActiveActions() override;
    void CheckCompletedActions() override;
    void StartCollectableActions(const std::shared_ptr<Level::Data::CollectableData>& collectableData) override;
    bool EvaluateTag(GameActions::Enum::GameActionTag tag) override;
    void StartAction(const std::shared_ptr<Level::Data::GameAction>& gameAction) override { _actionsToStart.push_back(gameAction); }
    void StopAction(const std::shared_ptr<Level::Data::GameAction>& gameAction) override;

    void Initialize() override;
    void Dispose() override;

    engine::Task<> OnEvent(Level::Events::LevelServiceInitializedEvent) override;
    engine::Task<> OnEvent(std::shared_ptr<Pause::Events::PauseGameEvent> e) override;
    engine::Task<> OnEvent(Events::CharacterReachedNewRow e) override;
    engine::Task<> OnEvent(std::shared_ptr<Events::CharacterMovedLanes> e) override;
    engine::Task<> OnEvent(Events::CharacterMovedYLevelEvent e) override;
    engine::Task<> OnEvent(Events::CharacterDeathEvent) override;
    engine::Task<> OnEvent(GameActions::GameActionFinishGameEvent) override;
    engine::Task<> OnEvent(Events::QuitGameEvent) override;
    engine::Task<> OnEvent(Events::HitObstacleEvent e) override;
    engine::Task<> OnEvent(std::shared_ptr<SegmentChangedEvent> e) override;

    // For tests and the debug overlay.
    const std::vector<Level::Data::GameActionContainer>& ActiveActions() const noexcept { return _activeActions; }
    std::size_t InactiveEntryCount() const noexcept { return _inactiveCount; }
    std::size_t QueuedCount() const noexcept { return _actionsToStart.size(); }

private:
    // Resets a running start of the same class (unless the class allows several), else starts anew.
    // A start that throws leaves no container behind and passes the failure on.
    void Add(const std::shared_ptr<Level::Data::GameAction>& gameAction, int blockPositionZ);
    bool Holds(const Level::Data::TriggerableActionsData::Conditions& conditions);

    std::shared_ptr<Hearthkit::EventBus::IEventBus> _eventBus;
    std::shared_ptr<Level::ILevelService> _levelService;
    engine::di::Container* _diContainer;
    // The level's entries in level order; a fired one stays in place, emptied and flagged.
    std::vector<Level::Data::TriggerableActionsDataContainer> _inactiveActions;
    std::vector<char> _entryFired;
    std::size_t _inactiveCount = 0;
    // An entry with a row condition can hold only while the hero's last row is its block row plus that
    // row's offset: such entries are filed by that row, (row, entry index) in ascending order. The
    // others are tested every step (indices of the inactive ones, ascending).
    std::vector<std::pair<int, std::size_t>> _entriesByRow;
    std::vector<std::size_t> _entriesAnyRow;
    std::vector<Level::Data::GameActionContainer> _activeActions;
    std::vector<std::shared_ptr<Level::Data::GameAction>> _actionsToStart;
    // Beyond the level's triggered actions: the collectables' and the queued starts running at once.
    static constexpr std::size_t SpareActionRoom = 8;
    // Scratch lists of the trigger and completion checks, kept for their capacity.
    std::vector<std::size_t> _firedIndices;
    std::vector<Level::Data::TriggerableActionsDataContainer> _firedEntries;
    std::vector<std::size_t> _completedIndices;
    std::vector<std::shared_ptr<Level::Data::GameAction>> _stoppedActions;
    Level::Data::TriggerValidationData _triggerValidationData;
};

} // namespace Tumblewick::Gameplay
