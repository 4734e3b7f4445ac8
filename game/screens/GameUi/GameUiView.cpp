/*
 * Carries out the presenter's orders on the containers and the counter, and turns the view's
 * lifecycle into the presenter's subscriptions. OnLoaded hands the presenter a weak link to the
 * view, OnOpening starts its listening and OnClosing stops it; OnClosed puts the containers back
 * to the menu.
 */
#include "game/screens/GameUi/GameUiView.h"

#include "engine/content/FieldCodecs.h"
#include "engine/core/ComponentRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/di/Container.h"
#include "engine/di/InjectableRegistry.h"
#include "game/screens/GameUi/GameUiPresenter.h"
#include "game/screens/GameUi/GoalCounterComponent.h"

namespace Tumblewick::Ui {

namespace {
// A container that does not resolve is skipped, so the other one still switches.
void SetActive(const engine::content::Ref<engine::GameObject>& container, bool value) {
    if (auto go = container.Get()) go->SetActive(value);
}
} // namespace

void GameUiView::Describe(engine::content::Fields<GameUiView>& f) {
    f.Base<Hearthkit::Ui::View::UiView>();
    f.Field("MainMenuContainer", &GameUiView::_mainMenuContainer);
    f.Field("GameplayContainer", &GameUiView::_gameplayContainer);
    f.Field("GoalCounterComponent", &GameUiView::_goalCounterComponent);
}

void GameUiView::OnLoaded() {
    // Needed before events arrive: until then the presenter has no view to lock and its updates
    // are dropped.
    if (_gameUiPresenter) _gameUiPresenter->Init(WeakAs<IGameUiView>());
}

void GameUiView::OnOpening() {
    if (_gameUiPresenter) _gameUiPresenter->AddListeners();
}

void GameUiView::OnClosing() {
    if (_gameUiPresenter) _gameUiPresenter->RemoveListeners();
}

void GameUiView::OnClosed() {
    // The listeners are dropped in OnClosing, so that no bus event switches the containers again
    // after this reset.
    SetActive(_gameplayContainer, false);
    SetActive(_mainMenuContainer, true);
}

void GameUiView::ChangeGameplayContainerState(bool value) { SetActive(_gameplayContainer, value); }

void GameUiView::ChangeMenuContainerState(bool value) { SetActive(_mainMenuContainer, value); }

void GameUiView::UpdateRunGoal(float percentage, int meters) {
    if (auto goal = _goalCounterComponent.Get()) goal->UpdateRunGoal(percentage, meters);
}

} // namespace Tumblewick::Ui

TW_REGISTER_COMPONENT(Tumblewick::Ui::GameUiView);
TW_DI_INJECTABLE(Tumblewick::Ui::GameUiView);
