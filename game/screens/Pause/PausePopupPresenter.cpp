/*
 * Turns the pause popup's opening and button presses into calls on the pause, scene and event
 * services. The view calls in directly, and the way back is the weak pointer given to SetView,
 * which must be set before a press can close the popup.
 */
#include "game/screens/Pause/PausePopupPresenter.h"

#include "engine/core/SceneManager.h"
#include "engine/di/Implements.h"
#include "framework/core/EventBus/IEventBus.h"
#include "framework/services/Scene/ISceneService.h"
#include "game/data/Scenes/SceneDefinitions.h"
#include "game/runner/Gameplay/Events/QuitGameEvent.h"
#include "game/screens/Pause/IPausePopupView.h"
#include "game/services/Pause/IPauseService.h"

namespace Tumblewick::Pause {

PausePopupPresenter::PausePopupPresenter(std::shared_ptr<IPauseService> pauseService,
                                         std::shared_ptr<Hearthkit::Scene::ISceneService> sceneService,
                                         std::shared_ptr<Hearthkit::EventBus::IEventBus> eventBus)
    : _pauseService(std::move(pauseService)), _sceneService(std::move(sceneService)), _eventBus(std::move(eventBus)) {}

void PausePopupPresenter::PauseGame() { _pauseService->SetPause(true, true); }

void PausePopupPresenter::ContinueButtonPressed() {
    _pauseService->SetPause(false, true);
    ClosePopup();
}

void PausePopupPresenter::QuitButtonPressed() {
    // The dispatch isn't awaited, so a handler that suspends may still be at work when the pause
    // is lifted below.
    engine::Forget(_eventBus->Dispatch(Gameplay::Events::QuitGameEvent{}));
    // The second argument is false here, unlike in continue, because a run being left needs no
    // countdown.
    _pauseService->SetPause(false, false);
    ClosePopup();
    const auto gameScene = Scenes::SceneDefinitions::GameScene();
    engine::Forget(_sceneService->SwitchSceneAsync(gameScene, gameScene, engine::LoadSceneMode::Additive));
}

void PausePopupPresenter::ClosePopup() {
    if (auto view = _pausePopupView.lock()) view->ClosePopup();
}

} // namespace Tumblewick::Pause

TW_DI_IMPLEMENTS(Hearthkit::Ui::IUiPresenter, Tumblewick::Pause::PausePopupPresenter);
