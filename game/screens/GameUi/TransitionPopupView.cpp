/*
 * Hides a scene reload behind a cover view, as one coroutine whose two waits fix the order of the
 * steps.
 */
#include "game/screens/GameUi/TransitionPopupView.h"

#include "engine/content/Registration.h"
#include "engine/core/ComponentRegistration.h"
#include "engine/core/SceneManager.h"
#include "framework/services/Scene/ISceneService.h"
#include "framework/ui/Game/UiLayerConstants.h"
#include "framework/ui/IUiService.h"
#include "game/data/Scenes/SceneDefinitions.h"

namespace Tumblewick::Ui {

// Both services are used unchecked, so callers test them first. They are taken by value because
// the coroutine outlives the call, and its copies keep them alive across the waits.
engine::Task<> TransitionPopupView::ReloadGameSceneBehindCover(std::shared_ptr<Hearthkit::Ui::IUiService> uiService,
                                                               std::shared_ptr<Hearthkit::Scene::ISceneService> sceneService,
                                                               std::function<void()> underCover) {
    auto cover = uiService->OpenUiAsync<TransitionPopupView>(UiLayerConstants::Transition());
    co_await cover;
    if (underCover) underCover();
    const auto gameScene = Scenes::SceneDefinitions::GameScene();
    // The same scene is given for both arguments, which makes this switch a reload.
    auto reload = sceneService->SwitchSceneAsync(gameScene, gameScene, engine::LoadSceneMode::Additive);
    co_await reload;
    uiService->CloseUi<TransitionPopupView>(UiLayerConstants::Transition());
}

} // namespace Tumblewick::Ui

TW_REGISTER_COMPONENT(Tumblewick::Ui::TransitionPopupView);
