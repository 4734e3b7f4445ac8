/*
 * Translates run, cutscene and UI events into changes of the game view: its in-run container, its
 * menu container and its goal counter. AddListeners and RemoveListeners bracket the time in which
 * events arrive; StartIntroEvent loads the level length and goal, and each new row then recomputes
 * the counter from those two values. The view is reached through a weak pointer locked at each
 * use, so an event that arrives after it is gone changes nothing on screen.
 */
#include "game/screens/GameUi/GameUiPresenter.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/di/Implements.h"
#include "framework/core/EventBus/IEventBus.h"
#include "game/runner/Level/ILevelService.h"
#include "game/screens/GameUi/IGameUiView.h"

namespace Tumblewick::Ui {

namespace GameplayEvents = Gameplay::Events;
using Gameplay::Intro::Events::StartIntroEvent;
using Cutscene::Events::CutsceneEndedEvent;
using Cutscene::Events::CutsceneStartedEvent;

GameUiPresenter::GameUiPresenter(std::shared_ptr<Hearthkit::EventBus::IEventBus> eventBus, std::shared_ptr<Level::ILevelService> levelService,
                                 std::shared_ptr<Hearthkit::Ui::IUiService> uiService)
    : _eventBus(std::move(eventBus)), _levelService(std::move(levelService)), _uiService(std::move(uiService)) {}

// shared_from_this needs a shared owner, so this cannot be called from the constructor.
void GameUiPresenter::AddListeners() {
    if (_listening) return;
    _listening = true;
    auto self = shared_from_this();
    _eventBus->AddListener<StartIntroEvent>(self);
    _eventBus->AddListener<GameplayEvents::CharacterDeathEvent>(self);
    _eventBus->AddListener<GameplayEvents::CharacterReachedNewRow>(self);
    _eventBus->AddListener<GameplayEvents::StartGameEvent>(self);
    _eventBus->AddListener<GameplayEvents::FinishGameEvent>(self);
    _eventBus->AddListener<GameplayEvents::ResumeGameEvent>(self);
    _eventBus->AddListener<CutsceneEndedEvent>(self);
    _eventBus->AddListener<CutsceneStartedEvent>(self);
    // The UI service's lists hold the handlers strongly: they capture the presenter weakly.
    std::weak_ptr<GameUiPresenter> weak = self;
    // The token is what RemoveListeners later hands back to take this handler out.
    _openingToken = _uiService->OnUiOpeningEvent().Add([weak](Hearthkit::Ui::UiDefinitionPtr view, Hearthkit::Ui::UiLayerDefinitionPtr) {
        if (auto presenter = weak.lock()) presenter->UiServiceOnOnUiOpeningEvent(view);
    });
    _closedToken = _uiService->OnUiClosedEvent().Add([weak](Hearthkit::Ui::UiDefinitionPtr view, Hearthkit::Ui::UiLayerDefinitionPtr) {
        if (auto presenter = weak.lock()) presenter->UiServiceOnOnUiClosedEvent(view);
    });
}

// Removes the same set that AddListeners added, so an event added there must be added here too. A
// shared owner must still exist, which rules out relying on this from the destructor.
void GameUiPresenter::RemoveListeners() {
    if (!_listening) return;
    _listening = false;
    auto self = shared_from_this();
    _eventBus->RemoveListener<StartIntroEvent>(self);
    _eventBus->RemoveListener<GameplayEvents::CharacterDeathEvent>(self);
    _eventBus->RemoveListener<GameplayEvents::CharacterReachedNewRow>(self);
    _eventBus->RemoveListener<GameplayEvents::StartGameEvent>(self);
    _eventBus->RemoveListener<GameplayEvents::FinishGameEvent>(self);
    _eventBus->RemoveListener<GameplayEvents::ResumeGameEvent>(self);
    _eventBus->RemoveListener<CutsceneEndedEvent>(self);
    _eventBus->RemoveListener<CutsceneStartedEvent>(self);
    _uiService->OnUiOpeningEvent().Remove(_openingToken);
    _uiService->OnUiClosedEvent().Remove(_closedToken);
}

// Caches the level's values for the run and puts the counter at row 0. Before the first call both
// are 0, and ComputeRunGoal then gives 0 for any row.
void GameUiPresenter::InitializeRunGoal() {
    _levelLength = _levelService->GetLevelLength();
    _metersGoal = _levelService->GetGoalTargetAmount();
    UpdateRunGoal(0);
}

GameUiPresenter::RunGoal GameUiPresenter::ComputeRunGoal(int z, int levelLength, int metersGoal) {
    if (levelLength <= 0) return {};
    RunGoal goal;
    // A fraction, not a value out of 100, and not clamped: row 50 of 200 gives 5000 / 200 / 100 =
    // 0.25, and row 220 gives 1.1.
    goal.Percentage = ((static_cast<float>(z) * 100.f) / static_cast<float>(levelLength)) / 100.f;
    // The product of a large goal and a late row does not fit 32 bits; the quotient does for rows
    // within the level and is held to the int range beyond it.
    const std::int64_t meters = static_cast<std::int64_t>(metersGoal) * z / levelLength;
    // With a goal of 1500, row 50 of 200 gives 75000 / 200 = 375. The clamp comes before the cast
    // because narrowing an out-of-range value would not keep it.
    goal.Meters = static_cast<int>(std::clamp<std::int64_t>(meters, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    return goal;
}

void GameUiPresenter::UpdateRunGoal(int z) {
    const RunGoal goal = ComputeRunGoal(z, _levelLength, _metersGoal);
    if (auto view = _gameUiView.lock()) view->UpdateRunGoal(goal.Percentage, goal.Meters);
}

// Another run-end cutscene has to be added here, or its start and end will switch the in-run
// container.
bool GameUiPresenter::IsRunEndCutscene(Cutscene::CutsceneNames name) {
    return name == Cutscene::CutsceneNames::EndCity || name == Cutscene::CutsceneNames::EndHighway;
}

void GameUiPresenter::SetGameplayContainer(bool value) {
    if (auto view = _gameUiView.lock()) view->ChangeGameplayContainerState(value);
}

void GameUiPresenter::SetMenuContainer(bool value) {
    if (auto view = _gameUiView.lock()) view->ChangeMenuContainerState(value);
}

engine::Task<> GameUiPresenter::OnEvent(StartIntroEvent) {
    // No other handler here rereads the length and goal, so the level service must hold the run's
    // level by now.
    InitializeRunGoal();
    SetMenuContainer(false);
    return engine::Task<>::Completed();
}

engine::Task<> GameUiPresenter::OnEvent(GameplayEvents::CharacterDeathEvent) {
    SetGameplayContainer(false);
    return engine::Task<>::Completed();
}

engine::Task<> GameUiPresenter::OnEvent(GameplayEvents::CharacterReachedNewRow e) {
    UpdateRunGoal(e.Z);
    return engine::Task<>::Completed();
}

engine::Task<> GameUiPresenter::OnEvent(GameplayEvents::StartGameEvent) {
    SetGameplayContainer(true);
    return engine::Task<>::Completed();
}

engine::Task<> GameUiPresenter::OnEvent(GameplayEvents::FinishGameEvent) {
    SetGameplayContainer(false);
    return engine::Task<>::Completed();
}

engine::Task<> GameUiPresenter::OnEvent(GameplayEvents::ResumeGameEvent) {
    SetGameplayContainer(true);
    return engine::Task<>::Completed();
}

engine::Task<> GameUiPresenter::OnEvent(CutsceneStartedEvent e) {
    if (!IsRunEndCutscene(e.CutsceneName)) SetGameplayContainer(false);
    return engine::Task<>::Completed();
}

engine::Task<> GameUiPresenter::OnEvent(CutsceneEndedEvent e) {
    // The end of a run-end cutscene must not turn the container on: its controller dispatches
    // FinishGameEvent, whose handler hides it.
    if (!IsRunEndCutscene(e.CutsceneName)) SetGameplayContainer(true);
    return engine::Task<>::Completed();
}

void GameUiPresenter::UiServiceOnOnUiOpeningEvent(const Hearthkit::Ui::UiDefinitionPtr& view) {
    // Called for whichever UI opens, so other screens are filtered out by definition name and a
    // null definition is ignored.
    if (view && view->Name() == PowerupUpgradePanelName) SetMenuContainer(false);
}

void GameUiPresenter::UiServiceOnOnUiClosedEvent(const Hearthkit::Ui::UiDefinitionPtr& view) {
    if (view && view->Name() == PowerupUpgradePanelName) SetMenuContainer(true);
}

} // namespace Tumblewick::Ui

TW_DI_IMPLEMENTS(Hearthkit::Ui::IUiPresenter, Tumblewick::Ui::GameUiPresenter);
