/*
 * Keeps the state of the keyboard and the touch and passes each change to the enabled actions.
 * Every report follows one order: ignore it if nothing changes, update the shared state, then feed
 * the control. Actions call back into IsPressed while being fed, so feeding before the update
 * would give them the old state. InputAction adds and removes itself through Register and
 * Unregister.
 */
#include "engine/input/InputSystem.h"

#include "engine/input/Input.h"

#include <algorithm>

namespace engine {
namespace {

struct DeviceState {
    // Holds a key at most once, since KeyDown ignores a key already here; KeyUp can therefore
    // erase a single entry.
    std::vector<KeyCode> KeysDown;
    bool Touching = false;
    Vector2 Touch;
    // In the order they were enabled.
    std::vector<InputAction*> Actions;
};

// One instance for the process, created on first use, so an action can register at any time during
// start-up.
DeviceState& State() {
    static DeviceState state;
    return state;
}

} // namespace

void InputSystem::KeyDown(KeyCode key) {
    auto& keys = State().KeysDown;
    if (std::find(keys.begin(), keys.end(), key) != keys.end()) return;
    keys.push_back(key);
    Input::PressKey(key);
    Feed(InputControl{InputControl::Kind::Key, key}, true, Vector2(1.f, 0.f));
}

void InputSystem::KeyUp(KeyCode key) {
    auto& keys = State().KeysDown;
    auto it = std::find(keys.begin(), keys.end(), key);
    if (it == keys.end()) return;
    // Erased before feeding: a button bound to W and Space stays pressed when W is released only
    // if Space is still in the list.
    keys.erase(it);
    Feed(InputControl{InputControl::Kind::Key, key}, false, Vector2());
}

bool InputSystem::IsKeyPressed(KeyCode key) {
    const auto& keys = State().KeysDown;
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

void InputSystem::TouchPress(Vector2 position) {
    auto& state = State();
    if (state.Touching) return;
    state.Touching = true;
    Feed(InputControl{InputControl::Kind::TouchPress}, true, Vector2(1.f, 0.f));
    // A new touch always reports where it is, even where the last one ended.
    state.Touch = position;
    Feed(InputControl{InputControl::Kind::TouchPosition}, true, position);
}

void InputSystem::TouchMove(Vector2 position) {
    auto& state = State();
    // An unchanged position is dropped, so pass-through actions are not raised for a finger that
    // rests.
    if (!state.Touching || position == state.Touch) return;
    state.Touch = position;
    Feed(InputControl{InputControl::Kind::TouchPosition}, true, position);
}

void InputSystem::TouchRelease() {
    auto& state = State();
    if (!state.Touching) return;
    // Touch is left alone, so TouchPosition still answers the last position after the finger
    // lifts.
    state.Touching = false;
    Feed(InputControl{InputControl::Kind::TouchPress}, false, Vector2());
}

bool InputSystem::IsTouching() { return State().Touching; }
Vector2 InputSystem::TouchPosition() { return State().Touch; }

void InputSystem::Reset() {
    auto& state = State();
    state.KeysDown.clear();
    state.Touching = false;
    state.Touch = Vector2();
    // Sets the phase directly instead of calling Disable, which keeps the action registered and
    // raises no Cancelled.
    for (InputAction* action : state.Actions) action->_phase = InputActionPhase::Waiting;
    Input::Reset();
}

void InputSystem::Register(InputAction& action) { State().Actions.push_back(&action); }

void InputSystem::Unregister(InputAction& action) {
    auto& actions = State().Actions;
    // Keeps the order of the remaining actions; an action that is not listed changes nothing.
    actions.erase(std::remove(actions.begin(), actions.end(), &action), actions.end());
}

bool InputSystem::IsPressed(const InputControl& control) {
    switch (control.Device) {
    case InputControl::Kind::Key: return IsKeyPressed(control.Key);
    case InputControl::Kind::TouchPress: return State().Touching;
    // A position has no held state, so it never keeps a button pressed.
    case InputControl::Kind::TouchPosition: return false;
    }
    return false;
}

void InputSystem::Feed(const InputControl& control, bool pressed, Vector2 value) {
    // A callback may enable or disable actions: walk a copy, skipping the ones disabled meanwhile.
    const std::vector<InputAction*> actions = State().Actions;
    for (InputAction* action : actions) {
        const auto& live = State().Actions;
        // Compares the pointer before using it: an action destroyed by an earlier callback has
        // unregistered itself and is skipped. An action enabled during the walk is not in the copy
        // and waits for the next change.
        if (std::find(live.begin(), live.end(), action) == live.end()) continue;
        action->OnControl(control, pressed, value);
    }
}

} // namespace engine
