/*
 * Runs a restart as a detached coroutine, so RestartApp returns without a task to wait on.
 */
#include "framework/core/AppRestart/AppRestartService.h"

#include "engine/core/SceneManager.h"
#include "framework/core/AppRestart/Events/AppRestartedEvent.h"
#include "framework/core/AppRestart/Events/AppWillRestartEvent.h"

namespace Hearthkit::AppRestart {

AppRestartService::AppRestartService(std::shared_ptr<EventBus::IEventBus> eventBus) : _eventBus(std::move(eventBus)) {}

void AppRestartService::RestartApp() { RestartSequence(shared_from_this()); }

void AppRestartService::LoadFirstScene() {
    auto* scenes = engine::SceneManager::Main();
    // Thrown inside RestartSequence, this ends the sequence before AppRestartedEvent is
    // dispatched.
    if (!scenes) throw engine::InvalidOperationException("No scene manager to load the first scene with");
    scenes->LoadScene(0, engine::LoadSceneMode::Single);
}

// Taking self by value keeps the service and its bus alive in the coroutine frame across both
// waits, even when the caller lets go.
engine::Detached AppRestartService::RestartSequence(std::shared_ptr<AppRestartService> self) {
    auto willRestart = self->_eventBus->Dispatch(Events::AppWillRestartEvent{});
    co_await willRestart;
    self->LoadFirstScene();
    auto restarted = self->_eventBus->Dispatch(Events::AppRestartedEvent{});
    co_await restarted;
}

} // namespace Hearthkit::AppRestart
