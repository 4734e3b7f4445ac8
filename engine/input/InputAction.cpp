/*
 * Turns changes of bound controls into Started, Performed and Cancelled callbacks. Enabling an
 * action puts it on the InputSystem's list, and OnControl is fed from there until the action is
 * disabled or destroyed. For a button, OnControl asks the InputSystem what is still held, so the
 * device state must be updated before a change is fed.
 */
#include "engine/input/InputAction.h"

#include "engine/input/InputSystem.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

InputControl InputControl::Parse(const std::string& path) {
    constexpr std::string_view keyboard = "Keyboard/";
    // Key keeps its default for the touch controls; equality compares Key too, so these match the
    // touch controls that the InputSystem feeds.
    if (path == "Touch/Press") return {Kind::TouchPress};
    if (path == "Touch/Position") return {Kind::TouchPosition};
    if (path.starts_with(keyboard)) {
        // "Keyboard/W" leaves "W" for the enum parser; an unknown key name falls through to the
        // throw.
        if (auto key = DescribeEnum(KeyCode{}).Parse(std::string_view(path).substr(keyboard.size())))
            return {Kind::Key, *key};
    }
    throw std::invalid_argument("unknown input control '" + path + "'");
}

InputAction::InputAction(std::string name, InputActionType type, std::vector<InputBinding> bindings)
    : _name(std::move(name)), _type(type), _bindings(std::move(bindings)) {}

// The InputSystem holds a plain pointer to an enabled action, so it must be taken off the list
// before the memory goes.
InputAction::~InputAction() { Disable(); }

void InputAction::Enable() {
    if (_enabled) return;
    _enabled = true;
    _phase = InputActionPhase::Waiting;
    InputSystem::Register(*this);
}

void InputAction::Disable() {
    if (!_enabled) return;
    _enabled = false;
    _phase = InputActionPhase::Waiting;
    InputSystem::Unregister(*this);
}

void InputAction::OnControl(const InputControl& control, bool pressed, Vector2 value) {
    // If a control is bound twice, the first binding supplies the interaction.
    auto binding = std::find_if(_bindings.begin(), _bindings.end(), [&](const InputBinding& b) { return b.Control == control; });
    if (binding == _bindings.end()) return;

    if (_type == InputActionType::PassThrough) {
        Raise(Performed, InputActionPhase::Performed, value);
        return;
    }
    // A button is actuated while any of its bound controls is down: a second key held with the
    // first changes nothing, and only the last release ends the press.
    const bool actuated = std::any_of(_bindings.begin(), _bindings.end(), [](const InputBinding& b) { return InputSystem::IsPressed(b.Control); });
    const bool inProgress = _phase == InputActionPhase::Started || _phase == InputActionPhase::Performed;
    if (pressed && actuated && !inProgress) {
        Raise(Started, InputActionPhase::Started, value);
        // A Started callback may disable the action, or disable and enable it again; either way
        // the phase is back at Waiting and Performed is skipped.
        if (_enabled && _phase == InputActionPhase::Started) Raise(Performed, InputActionPhase::Performed, value);
    } else if (!pressed && !actuated && inProgress) {
        // The interaction comes from the control released last, not from the one that began the
        // press.
        if (binding->Interaction == InputInteraction::PressAndRelease) Raise(Performed, InputActionPhase::Performed, value);
        if (_enabled && _phase == InputActionPhase::Performed) Raise(Cancelled, InputActionPhase::Cancelled, value);
        if (_phase == InputActionPhase::Cancelled) _phase = InputActionPhase::Waiting;
    }
}

void InputAction::Raise(const Callback& callback, InputActionPhase phase, Vector2 value) {
    // Stored before the callbacks run, so Phase() already agrees with the context they receive.
    _phase = phase;
    callback.Raise(InputCallbackContext{*this, phase, value});
}

} // namespace engine
