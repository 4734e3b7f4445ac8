/*
 * Subscribes one handler per key action on its own mapping and forwards each to the matching
 * Trigger method, which dispatches the event. The mapping pointer also tells whether the service
 * is initialised, so repeated Initialize or Dispose calls do nothing.
 */
#include "game/runner/Input/KeyboardInputService.h"

#include "framework/core/Logger/HKLogger.h"

namespace Tumblewick::Input {

KeyboardInputService::~KeyboardInputService() { Dispose(); }

void KeyboardInputService::Initialize() {
    if (_inputsMapping) return;
    _inputsMapping = std::make_unique<InputsMapping>();
    _inputsMapping->Enable();
    auto on = [this](engine::InputAction& action, void (KeyboardInputService::*trigger)()) {
        // The action and its token are kept together because Dispose needs both to remove the
        // handler, which captures this.
        _handlers.push_back({&action, action.Performed.Add([this, trigger](const engine::InputCallbackContext&) { (this->*trigger)(); })});
    };
    on(_inputsMapping->JumpButton(), &KeyboardInputService::TriggerJumpEvent);
    on(_inputsMapping->SlideButton(), &KeyboardInputService::TriggerSlideEvent);
    on(_inputsMapping->MoveLeft(), &KeyboardInputService::TriggerMoveLeftEvent);
    on(_inputsMapping->MoveRight(), &KeyboardInputService::TriggerMoveRightEvent);
    Hearthkit::Logger::HKLogger::Verbose("Input Initialized: Keyboard");
}

void KeyboardInputService::Dispose() {
    if (!_inputsMapping) return;
    _inputsMapping->Disable();
    // Handlers go before the mapping is reset, since their Action pointers point into it.
    for (const auto& handler : _handlers) handler.Action->Performed.Remove(handler.Token);
    _handlers.clear();
    _inputsMapping.reset();
}

} // namespace Tumblewick::Input
