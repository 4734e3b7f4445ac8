#include "game/runner/Gameplay/GameActionService.h"

#include <algorithm>
#include <typeinfo>
#include <utility>

#include "framework/core/EventBus/IEventBus.h"
#include "game/runner/Gameplay/ListenerRegistration.h"
#include "game/runner/Level/Data/CollectableData.h"
#include "game/runner/Level/Data/GameAction.h"
#include "game/runner/Level/Data/SegmentData.h"
#include "game/runner/Level/Data/TriggerData.h"
#include "game/runner/Level/ILevelService.h"

namespace Tumblewick::Gameplay {

using Level::Data::GameAction;
using Level::Data::GameActionContainer;

GameActionService::GameActionService(std::shared_ptr<Hearthkit::EventBus::IEventBus> eventBus,
                                     std::shared_ptr<Level::ILevelService> levelService, engine::di::Container* diContainer)
    : _eventBus(std::move(eventBus)), _levelService(std::move(levelService)), _diContainer(diContainer) {}

using detail::Listen;
using detail::Unlisten;

#define TW_GAME_ACTION_SERVICE_EVENTS(Op)                                                                        \
    Op<Level::Events::LevelServiceInitializedEvent>(*_eventBus, self);                                           \
    Op<Pause::Events::PauseGameEvent>(*_eventBus, self);                                                         \
    Op<Events::CharacterReachedNewRow>(*_eventBus, self);                                                        \
    Op<Events::CharacterMovedLanes>(*_eventBus, self);                                                           \
    Op<Events::CharacterMovedYLevelEvent>(*_eventBus, self);                                                     \
    Op<Events::CharacterDeathEvent>(*_eventBus, self);                                                           \
    Op<GameActions::GameActionFinishGameEvent>(*_eventBus, self);                                                \
    Op<Events::QuitGameEvent>(*_eventBus, self);                                                                 \
    Op<Events::HitObstacleEvent>(*_eventBus, self);                                                              \
    Op<SegmentChangedEvent>(*_eventBus, self)

void GameActionService::Initialize() {
    auto self = shared_from_this();
    TW_GAME_ACTION_SERVICE_EVENTS(Listen);
}

void GameActionService::Dispose() {
    auto self = shared_from_this();
    TW_GAME_ACTION_SERVICE_EVENTS(Unlisten);
    // Pooled level objects hold this service and the level service holds the pools: let go at teardown.
    _levelService.reset();
    // Running and queued actions hold this service (the power-ups and the speed actions resolve it):
    // let them go too, without callbacks, as a new level build does.
    _activeActions.clear();
    _actionsToStart.clear();
    _inactiveActions.clear();
    _entryFired.clear();
    _entriesByRow.clear();
    _entriesAnyRow.clear();
    _inactiveCount = 0;
}

#undef TW_GAME_ACTION_SERVICE_EVENTS

bool GameActionService::Holds(const Level::Data::TriggerableActionsData::Conditions& conditions) {
    return std::all_of(conditions.begin(), conditions.end(),
                       [this](const auto& condition) { return condition->Validate(_triggerValidationData); });
}

void GameActionService::Add(const std::shared_ptr<GameAction>& gameAction, int blockPositionZ) {
    if (!gameAction) return;
    // typeid of references: clang warns that one of a dereferenced shared_ptr evaluates it.
    const GameAction& added = *gameAction;
    const auto& type = typeid(added);
    auto running = std::find_if(_activeActions.begin(), _activeActions.end(), [&type](const GameActionContainer& c) {
        const GameAction& action = *c.GameAction;
        return typeid(action) == type;
    });
    if (running != _activeActions.end() && !running->GameAction->AllowMultiInstance()) {
        running->Reset();
        return;
    }
    _activeActions.emplace_back(_eventBus, gameAction, blockPositionZ, _diContainer);
    // Start may queue or mark, never add: the element stays where it is.
    try {
        _activeActions.back().Start();
    } catch (...) {
        // An action that failed to start (its services could not be set up, say) does not run:
        // no step, hit or stop reaches it half made. The failure goes on to the caller.
        _activeActions.pop_back();
        throw;
    }
}

void GameActionService::CheckTriggerableActions() {
    auto& fired = _firedIndices;
    fired.clear();
    // The entries that can hold, in list order: those filed at the hero's row merged with those
    // tested at every row. Conditions have no side effects, so skipping the others changes nothing.
    const int row = _triggerValidationData.CharacterReachedNewRow.Z;
    auto atRow = std::equal_range(_entriesByRow.begin(), _entriesByRow.end(), std::pair<int, std::size_t>{row, 0},
                                  [](const auto& a, const auto& b) { return a.first < b.first; });
    auto filed = atRow.first;
    auto anyRow = _entriesAnyRow.begin();
    const auto test = [this, &fired](std::size_t i) {
        if (_entryFired[i]) return;
        _triggerValidationData.BlockPositionZ = _inactiveActions[i].BlockPositionZ;
        if (Holds(_inactiveActions[i].StartConditions)) fired.push_back(i);
    };
    while (filed != atRow.second || anyRow != _entriesAnyRow.end()) {
        if (anyRow == _entriesAnyRow.end() || (filed != atRow.second && filed->second < *anyRow)) test((filed++)->second);
        else test(*anyRow++);
    }
    if (fired.empty()) return;
    // Taken out in list order before any starts; a start may check again, so the list is taken first.
    auto entries = std::move(_firedEntries);
    entries.clear();
    bool firedAnyRow = false;
    for (std::size_t index : fired) {
        entries.push_back(std::move(_inactiveActions[index]));
        _entryFired[index] = 1;
        --_inactiveCount;
        firedAnyRow = firedAnyRow || std::binary_search(_entriesAnyRow.begin(), _entriesAnyRow.end(), index);
    }
    if (firedAnyRow)
        std::erase_if(_entriesAnyRow, [this](std::size_t i) { return _entryFired[i] != 0; });
    for (const auto& entry : entries)
        for (const auto& action : entry.ActionEvent) Add(action, entry.BlockPositionZ);
    entries.clear();
    _firedEntries = std::move(entries);
}

void GameActionService::UpdateActiveActions() {
    for (auto& container : _activeActions) container.Update();
}

void GameActionService::CheckCompletedActions() {
    auto& complete = _completedIndices;
    complete.clear();
    for (std::size_t i = 0; i < _activeActions.size(); ++i) {
        auto& container = _activeActions[i];
        _triggerValidationData.BlockPositionZ = container.BlockPositionZ;
        _triggerValidationData.ActiveTime = container.GameAction->Timer - container.GameAction->ExtraEndTime;
        if (container.MustStop || Holds(container.GameAction->EndConditions())) complete.push_back(i);
    }
    // Stopped in the order they ran; a stop may add or stop actions, so the list is taken first.
    auto stopped = std::move(_stoppedActions);
    stopped.clear();
    for (std::size_t index : complete) stopped.push_back(_activeActions[index].GameAction);
    for (auto it = complete.rbegin(); it != complete.rend(); ++it)
        _activeActions.erase(_activeActions.begin() + static_cast<std::ptrdiff_t>(*it));
    for (const auto& action : stopped) action->OnStop();
    stopped.clear();
    _stoppedActions = std::move(stopped);
    // Actions queued while the queue drains start in this same drain.
    for (std::size_t i = 0; i < _actionsToStart.size(); ++i) {
        auto action = _actionsToStart[i];
        try {
            Add(action, 0);
        } catch (...) {
            _actionsToStart.clear(); // a start that failed is not tried again at every step
            throw;
        }
    }
    _actionsToStart.clear();
}

void GameActionService::StartCollectableActions(const std::shared_ptr<Level::Data::CollectableData>& collectableData) {
    if (collectableData) Add(collectableData->GameAction(), 0);
}

bool GameActionService::EvaluateTag(GameActions::Enum::GameActionTag tag) {
    return std::any_of(_activeActions.begin(), _activeActions.end(),
                       [tag](const GameActionContainer& c) { return c.GameAction->ContainsTag(tag); });
}

void GameActionService::StopAction(const std::shared_ptr<GameAction>& gameAction) {
    auto it = std::find_if(_activeActions.begin(), _activeActions.end(),
                           [&gameAction](const GameActionContainer& c) { return c.GameAction == gameAction; });
    if (it != _activeActions.end()) it->ForceStop();
}

engine::Task<> GameActionService::OnEvent(Level::Events::LevelServiceInitializedEvent) {
    _inactiveActions.clear();
    _entriesByRow.clear();
    _entriesAnyRow.clear();
    _activeActions.clear();
    // A new level starts with nothing queued.
    _actionsToStart.clear();
    std::size_t actions = 0;
    for (const auto& entry : _levelService->GetTriggerableActionsContainers()) {
        const std::size_t index = _inactiveActions.size();
        _inactiveActions.push_back(entry);
        actions += entry.ActionEvent.size();
        // Filed by its first row condition: every row condition must hold, so that one decides.
        const auto rowCondition = std::find_if(entry.StartConditions.begin(), entry.StartConditions.end(), [](const auto& c) {
            return dynamic_cast<const Level::Data::TriggerDataZ*>(c.get()) != nullptr;
        });
        if (rowCondition == entry.StartConditions.end()) _entriesAnyRow.push_back(index);
        else
            _entriesByRow.emplace_back(entry.BlockPositionZ + static_cast<const Level::Data::TriggerDataZ&>(**rowCondition).Z(), index);
    }
    std::sort(_entriesByRow.begin(), _entriesByRow.end());
    _entryFired.assign(_inactiveActions.size(), 0);
    _inactiveCount = _inactiveActions.size();
    // Room for every start the level can make at once (its triggered actions, and the collectables'
    // and the queued ones), so that a start during the run does not grow the lists.
    _activeActions.reserve(actions + SpareActionRoom);
    _actionsToStart.reserve(SpareActionRoom);
    _completedIndices.reserve(actions + SpareActionRoom);
    _stoppedActions.reserve(actions + SpareActionRoom);
    _firedIndices.reserve(_inactiveActions.size());
    _firedEntries.reserve(_inactiveActions.size());
    _triggerValidationData = Level::Data::TriggerValidationData{};
    return engine::Task<>::Completed();
}

engine::Task<> GameActionService::OnEvent(std::shared_ptr<Pause::Events::PauseGameEvent> e) {
    for (auto& container : _activeActions) container.PauseRun(e->IsGamePaused);
    return engine::Task<>::Completed();
}

engine::Task<> GameActionService::OnEvent(Events::CharacterReachedNewRow e) {
    _triggerValidationData.CharacterReachedNewRow = e;
    return engine::Task<>::Completed();
}

engine::Task<> GameActionService::OnEvent(std::shared_ptr<Events::CharacterMovedLanes> e) {
    if (e) _triggerValidationData.CharacterMovedLanes = std::move(e);
    return engine::Task<>::Completed();
}

engine::Task<> GameActionService::OnEvent(Events::CharacterMovedYLevelEvent e) {
    _triggerValidationData.CharacterMovedYLevel = e;
    return engine::Task<>::Completed();
}

engine::Task<> GameActionService::OnEvent(Events::CharacterDeathEvent) {
    for (auto& container : _activeActions) container.OnDeath();
    _activeActions.clear();
    return engine::Task<>::Completed();
}

engine::Task<> GameActionService::OnEvent(GameActions::GameActionFinishGameEvent) {
    for (auto& container : _activeActions) container.OnFinishGame();
    _activeActions.clear();
    return engine::Task<>::Completed();
}

engine::Task<> GameActionService::OnEvent(Events::QuitGameEvent) {
    for (auto& container : _activeActions) container.OnQuitGame();
    _activeActions.clear();
    return engine::Task<>::Completed();
}

engine::Task<> GameActionService::OnEvent(Events::HitObstacleEvent e) {
    for (auto& container : _activeActions) container.OnHitObstacle(e.Obstacle);
    return engine::Task<>::Completed();
}

engine::Task<> GameActionService::OnEvent(std::shared_ptr<SegmentChangedEvent> e) {
    const bool bonus = e && e->NewSegmentData && e->NewSegmentData->PathType() == Level::Data::PathTypes::Bonus;
    for (auto& container : _activeActions) container.PausePowerUp(bonus);
    return engine::Task<>::Completed();
}

} // namespace Tumblewick::Gameplay
