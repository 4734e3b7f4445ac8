/*
 * Plays the revive cutscene and hands the game back to the player. The coroutine Play waits for
 * most of the sequence, unloads the scene behind a cover, releases the pause and then dispatches
 * the resume event. It does not set the pause itself, so the game has to be paused by whoever
 * starts it.
 */
#include "game/screens/Cutscene/ReviveCutsceneController.h"

#include "engine/content/Registration.h"
#include "engine/core/ComponentRegistration.h"
#include "engine/di/Container.h"
#include "engine/di/InjectableRegistry.h"
#include "engine/tasks/Delay.h"
#include "framework/core/EventBus/IEventBus.h"
#include "framework/services/Scene/ISceneService.h"
#include "framework/ui/Game/UiLayerConstants.h"
#include "framework/ui/IUiService.h"
#include "game/runner/Gameplay/Events/ResumeGameEvent.h"
#include "game/screens/Cutscene/detail/CutsceneSteps.h"
#include "game/services/Pause/IPauseService.h"

namespace Tumblewick::Cutscene {

void ReviveCutsceneController::Construct(std::shared_ptr<ICutsceneService> cutsceneService,
                                         std::shared_ptr<Hearthkit::Ui::IUiService> uiService,
                                         std::shared_ptr<Pause::IPauseService> pauseService,
                                         std::shared_ptr<Hearthkit::Scene::ISceneService> sceneService,
                                         std::shared_ptr<Hearthkit::EventBus::IEventBus> eventBus) {
    CutsceneController::Construct(std::move(cutsceneService));
    _uiService = std::move(uiService);
    _pauseService = std::move(pauseService);
    _sceneService = std::move(sceneService);
    _eventBus = std::move(eventBus);
}

engine::Task<> ReviveCutsceneController::PlayCutscene(std::shared_ptr<const CutsceneConfiguration> configuration, CutsceneExtraData extraData) {
    // The extra data goes into the coroutine's frame by value because it is read at the very end,
    // long after this call has returned.
    return Play(SharedAs<ReviveCutsceneController>(), std::move(configuration), std::move(extraData));
}

engine::Task<> ReviveCutsceneController::Play(std::shared_ptr<ReviveCutsceneController> self,
                                              std::shared_ptr<const CutsceneConfiguration> configuration, CutsceneExtraData extraData) {
    // One second is taken off so that the cover opens over the end of the sequence: a length of 5
    // s passes 4.0.
    const int firstWait = self->FirstWaitMilliseconds(self->StartSequence() - 1.0);
    auto sequence = engine::Delay(firstWait);
    co_await sequence;
    auto cover = detail::OpenCover(self->_uiService, UiLayerConstants::Popups());
    co_await cover;
    // Removes the scene this controller belongs to. The steps after it still reach the services
    // through self, which the frame owns.
    auto unloaded = detail::UnloadBehindCover(self->_sceneService, configuration, 400);
    co_await unloaded;
    detail::CloseCover(self->_uiService, UiLayerConstants::Popups());
    // The second argument asks for the countdown, unlike in PausingCutsceneController, which
    // passes false. The call is not awaited, so the event below goes out without waiting for the
    // countdown to end.
    self->_pauseService->SetPause(false, true);
    auto resumed = self->_eventBus->Dispatch(Gameplay::Events::ResumeGameEvent(detail::ExtraText(extraData, ReviveSourceKey)));
    co_await resumed;
}

} // namespace Tumblewick::Cutscene

TW_REGISTER_COMPONENT(Tumblewick::Cutscene::ReviveCutsceneController);
TW_DI_INJECTABLE(Tumblewick::Cutscene::ReviveCutsceneController);
