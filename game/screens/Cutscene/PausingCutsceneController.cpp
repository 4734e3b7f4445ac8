/*
 * Plays a cutscene in the middle of a run, with the game paused from the first step to the last.
 * PlayCutscene starts the coroutine Play, which holds the controller by shared pointer because it
 * unloads the controller's own scene before it finishes. The Bike and Ferret controllers share all
 * of this and differ in type alone.
 */
#include "game/screens/Cutscene/PausingCutsceneController.h"

#include "engine/content/Registration.h"
#include "engine/core/ComponentRegistration.h"
#include "engine/di/Container.h"
#include "engine/di/InjectableRegistry.h"
#include "engine/tasks/Delay.h"
#include "framework/services/Scene/ISceneService.h"
#include "framework/ui/Game/UiLayerConstants.h"
#include "framework/ui/IUiService.h"
#include "game/screens/Cutscene/detail/CutsceneSteps.h"
#include "game/services/Pause/IPauseService.h"

namespace Tumblewick::Cutscene {

void PausingCutsceneController::Construct(std::shared_ptr<ICutsceneService> cutsceneService,
                                          std::shared_ptr<Hearthkit::Ui::IUiService> uiService,
                                          std::shared_ptr<Pause::IPauseService> pauseService,
                                          std::shared_ptr<Hearthkit::Scene::ISceneService> sceneService) {
    CutsceneController::Construct(std::move(cutsceneService));
    _uiService = std::move(uiService);
    _pauseService = std::move(pauseService);
    _sceneService = std::move(sceneService);
}

// The extra data is left unnamed because this kind of cutscene takes no options.
engine::Task<> PausingCutsceneController::PlayCutscene(std::shared_ptr<const CutsceneConfiguration> configuration, CutsceneExtraData) {
    return Play(SharedAs<PausingCutsceneController>(), std::move(configuration));
}

engine::Task<> PausingCutsceneController::Play(std::shared_ptr<PausingCutsceneController> self,
                                               std::shared_ptr<const CutsceneConfiguration> configuration) {
    self->_pauseService->SetPause(true, true);
    // The full length goes in, with nothing taken off for the cover: a sequence of 6 s passes 6.0.
    const int firstWait = self->FirstWaitMilliseconds(self->StartSequence());
    auto sequence = engine::Delay(firstWait);
    co_await sequence;
    auto cover = detail::OpenCover(self->_uiService, UiLayerConstants::Popups());
    co_await cover;
    auto unloaded = detail::UnloadBehindCover(self->_sceneService, configuration, 400);
    co_await unloaded;
    detail::CloseCover(self->_uiService, UiLayerConstants::Popups());
    // Comes after the unload and the closing of the cover, so play does not resume behind it.
    self->_pauseService->SetPause(false, false);
}

} // namespace Tumblewick::Cutscene

// The two concrete classes are registered as components, while injection is registered for the
// base that declares Inject and Construct. A further variant needs its own component line.
TW_REGISTER_COMPONENT(Tumblewick::Cutscene::BikeCutsceneController);
TW_REGISTER_COMPONENT(Tumblewick::Cutscene::FerretCutsceneController);
TW_DI_INJECTABLE(Tumblewick::Cutscene::PausingCutsceneController);
