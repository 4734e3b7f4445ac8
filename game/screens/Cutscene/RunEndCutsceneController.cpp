/*
 * Plays a cutscene that ends a run and hands the game over to its finished state. PlayCutscene
 * starts the coroutine Play, which waits out the sequence, hides the screen, unloads the
 * cutscene's scene and dispatches two finish events before showing the screen again. Each step is
 * awaited before the next begins, so the order of the lines matters. Construct must have supplied
 * the services first.
 */
#include "game/screens/Cutscene/RunEndCutsceneController.h"

#include "engine/content/Registration.h"
#include "engine/core/ComponentRegistration.h"
#include "engine/di/Container.h"
#include "engine/di/InjectableRegistry.h"
#include "engine/tasks/Delay.h"
#include "framework/core/EventBus/IEventBus.h"
#include "framework/services/Scene/ISceneService.h"
#include "framework/ui/Game/UiLayerConstants.h"
#include "framework/ui/IUiService.h"
#include "game/runner/GameActions/Events/GameActionFinishGameEvent.h"
#include "game/runner/Gameplay/Events/FinishGameEvent.h"
#include "game/screens/Cutscene/detail/CutsceneSteps.h"

namespace Tumblewick::Cutscene {

void RunEndCutsceneController::Construct(std::shared_ptr<ICutsceneService> cutsceneService,
                                         std::shared_ptr<Hearthkit::Ui::IUiService> uiService,
                                         std::shared_ptr<Hearthkit::Scene::ISceneService> sceneService,
                                         std::shared_ptr<Hearthkit::EventBus::IEventBus> eventBus) {
    CutsceneController::Construct(std::move(cutsceneService));
    _uiService = std::move(uiService);
    _sceneService = std::move(sceneService);
    _eventBus = std::move(eventBus);
}

engine::Task<> RunEndCutsceneController::PlayCutscene(std::shared_ptr<const CutsceneConfiguration> configuration, CutsceneExtraData) {
    return Play(SharedAs<RunEndCutsceneController>(), std::move(configuration));
}

// Static with a shared self: the coroutine frame then owns the controller across every wait, even
// if the scene it unloads held the last other reference.
engine::Task<> RunEndCutsceneController::Play(std::shared_ptr<RunEndCutsceneController> self,
                                              std::shared_ptr<const CutsceneConfiguration> configuration) {
    const int firstWait = self->FirstWaitMilliseconds(self->StartSequence());
    auto sequence = engine::Delay(firstWait);
    co_await sequence;
    auto cover = detail::OpenCover(self->_uiService, UiLayerConstants::Transition());
    co_await cover;
    // With 700 here and the fixed 300 after the unload, the waits alone keep the cover up for
    // about one second.
    auto unloaded = detail::UnloadBehindCover(self->_sceneService, configuration, 700);
    co_await unloaded;
    auto actionsFinished = self->_eventBus->Dispatch(GameActions::GameActionFinishGameEvent{});
    co_await actionsFinished;
    // GameUiHandler answers this with the open task of the level-won popup, so waiting here keeps
    // the cover up until the popup is open.
    auto finished = self->_eventBus->Dispatch(Gameplay::Events::FinishGameEvent{});
    co_await finished;
    detail::CloseCover(self->_uiService, UiLayerConstants::Transition());
}

} // namespace Tumblewick::Cutscene

TW_REGISTER_COMPONENT(Tumblewick::Cutscene::RunEndCutsceneController);
TW_DI_INJECTABLE(Tumblewick::Cutscene::RunEndCutsceneController);
