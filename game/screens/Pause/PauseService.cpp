/*
 * Turns pause requests into a time scale and a PauseGameEvent, where the event follows the scale
 * so that listeners find it already set. Resuming with a countdown leaves both untouched until the
 * UI service reports that the countdown view has closed. The stored handler token doubles as the
 * pending flag.
 */
#include "game/screens/Pause/PauseService.h"

#include "engine/tasks/Task.h"
#include "engine/time/Time.h"
#include "framework/core/EventBus/IEventBus.h"
#include "framework/ui/Game/UiLayerConstants.h"
#include "game/screens/Pause/PauseResumeView.h"
#include "game/services/Pause/Events/PauseGameEvent.h"

namespace Tumblewick::Pause {

PauseService::PauseService(std::shared_ptr<Hearthkit::Ui::IUiService> uiService,
                           std::shared_ptr<Hearthkit::EventBus::IEventBus> eventBus)
    : _uiService(std::move(uiService)), _eventBus(std::move(eventBus)) {}

PauseService::~PauseService() {
    if (_closedHandler) _uiService->OnUiClosedEvent().Remove(*_closedHandler);
}

void PauseService::SetPause(bool isPaused, bool withCountdown) {
    if (isPaused)
        PauseGame();
    else if (withCountdown)
        ShowCountdown();
    else
        UnPause();
}

void PauseService::PauseGame() {
    engine::Time::SetTimeScale(0.f);
    engine::Forget(_eventBus->Dispatch(std::make_shared<Events::PauseGameEvent>(true)));
}

void PauseService::ShowCountdown() {
    engine::Forget(_uiService->OpenUiAsync<PauseResumeView>(UiLayerConstants::Popups()));
    if (_closedHandler) return;
    // A weak capture keeps the UI service's handler from extending this service's life.
    std::weak_ptr<PauseService> weak = weak_from_this();
    _closedHandler = _uiService->OnUiClosedEvent().Add([weak](Hearthkit::Ui::UiDefinitionPtr definition, Hearthkit::Ui::UiLayerDefinitionPtr) {
        if (auto self = weak.lock()) self->OnUiClosed(definition);
    });
}

void PauseService::UnPause() {
    engine::Time::SetTimeScale(1.f);
    engine::Forget(_eventBus->Dispatch(std::make_shared<Events::PauseGameEvent>(false)));
}

void PauseService::OnUiClosed(const Hearthkit::Ui::UiDefinitionPtr& definition) {
    // The event reports other closed views too, so the definition's name picks out the countdown.
    if (!_closedHandler || !definition || definition->Name() != PauseResumePopupName) return;
    _uiService->OnUiClosedEvent().Remove(*_closedHandler);
    // Cleared before UnPause, so code reacting to the resume sees no pending countdown and the
    // next one can add its own handler.
    _closedHandler.reset();
    UnPause();
}

} // namespace Tumblewick::Pause
