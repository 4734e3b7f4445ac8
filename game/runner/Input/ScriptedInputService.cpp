/*
 * Waits for the start event, then counts fixed ticks and sends the pending action through the base
 * class dispatchers when its delay is reached. The pending action is a copy taken from the
 * settings list, and an empty optional marks the end of the replay.
 */
#include "game/runner/Input/ScriptedInputService.h"

#include <fmt/format.h>

#include "framework/core/EventBus/IEventBus.h"
#include "framework/core/Logger/HKLogger.h"
#include "game/runner/Gameplay/ListenerRegistration.h"

namespace Tumblewick::Input {

using DataStructures::InputActionEnum;
using Gameplay::Events::StartGameEvent;

ScriptedInputService::ScriptedInputService(std::shared_ptr<Hearthkit::EventBus::IEventBus> eventBus,
                                           std::shared_ptr<ScriptedInputSettings> inputSettings)
    : BaseInputService(std::move(eventBus)),
      _inputSettings(inputSettings ? std::move(inputSettings) : std::make_shared<ScriptedInputSettings>()) {}

void ScriptedInputService::Initialize() {
    // shared_from_this needs the service to be owned by a shared_ptr already, so neither this nor
    // Dispose can be called from the constructor or destructor.
    Gameplay::detail::Listen<StartGameEvent>(*_eventBus, shared_from_this());
    const auto& actions = _inputSettings->InputActions;
    for (std::size_t i = 0; i < actions.size(); ++i) {
        if (actions[i].PhysicsFramesDelay > 0) continue;
        Hearthkit::Logger::HKLogger::Warning(fmt::format(
            "Scripted input action {0} has a delay of {1} physics frames: the replay stops there", i, actions[i].PhysicsFramesDelay));
        // Later entries are not checked, because the replay cannot get past this one.
        break;
    }
}

void ScriptedInputService::Dispose() { Gameplay::detail::Unlisten<StartGameEvent>(*_eventBus, shared_from_this()); }

engine::Task<> ScriptedInputService::OnEvent(StartGameEvent) {
    const auto& actions = _inputSettings->InputActions;
    // With an empty list the running flag stays false and FixedTick returns at once.
    if (!actions.empty()) {
        _nextAction = actions.front();
        _isGameRunning = true;
    }
    return engine::Task<>::Completed();
}

void ScriptedInputService::FixedTick() {
    if (!_isGameRunning || !_nextAction) return;
    ++_currentAmountFixedCalls;
    // The count goes up before the test, so a delay of 1 fires on the first tick. With delays 3
    // and 2, the events go out on ticks 3 and 5.
    if (_currentAmountFixedCalls == _nextAction->PhysicsFramesDelay) {
        switch (_nextAction->Action) {
        case InputActionEnum::LEFT: DispatchMoveEvent(false); break;
        case InputActionEnum::RIGHT: DispatchMoveEvent(true); break;
        case InputActionEnum::JUMP: DispatchJumpEvent(); break;
        case InputActionEnum::SLIDE: DispatchSlideEvent(); break;
        }
        ++_currentActionIndex;
        _currentAmountFixedCalls = 0;
        const auto& actions = _inputSettings->InputActions;
        if (_currentActionIndex < actions.size())
            _nextAction = actions[_currentActionIndex];
        else
            _nextAction.reset();
    }
    // On a tick that sends an action this shows 0, as the count has just been reset; after the
    // last action it stays 0.
    _inputSettings->PhysicsFramesSinceLastAction = _currentAmountFixedCalls;
}

} // namespace Tumblewick::Input
