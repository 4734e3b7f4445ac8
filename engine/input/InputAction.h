#pragma once
// A named input action: what the game listens to instead of devices. Its bindings name the
// controls that drive it ("Keyboard/W", "Touch/Press", "Touch/Position"); the InputSystem updates
// every enabled action when the front end (or a test) feeds a control, on the main thread between
// frames, so callbacks run between physics steps.
//
// Button: the first bound control pressed raises Started then Performed; the last one released
// raises Cancelled (a binding with the "PressAndRelease" interaction also raises Performed on that
// release, before Cancelled). "Press" and no interaction behave alike for a button.
// PassThrough (a 2-vector): Performed on every change of a bound control's value, nothing else.
// A disabled action ignores its controls and forgets a press in progress, raising nothing.
#include "engine/content/EnumNames.h"
#include "engine/core/Signal.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"

#include <string>
#include <vector>

namespace engine {

enum class InputActionType { Button, PassThrough };
TW_ENUM(InputActionType, Button, PassThrough);

enum class InputActionPhase { Waiting, Started, Performed, Cancelled };

enum class InputInteraction { None, Press, PressAndRelease };
TW_ENUM(InputInteraction, None, Press, PressAndRelease);

// A control a binding can name.
struct InputControl {
    enum class Kind { Key, TouchPress, TouchPosition };
    Kind Device = Kind::Key;
    KeyCode Key = KeyCode::Space; // for Kind::Key

    // "Keyboard/<key name>", "Touch/Press" or "Touch/Position"; throws std::invalid_argument otherwise.
    static InputControl Parse(const std::string& path);
    bool operator==(const InputControl&) const = default;
};

struct InputBinding {
    InputControl Control;
    InputInteraction Interaction = InputInteraction::None;
};

class InputAction;

// What a callback receives: the action, the phase it entered and the value that moved it.
struct InputCallbackContext {
    const InputAction& Action;
    InputActionPhase Phase;
    Vector2 Value; // the control's position for a pass-through action; (1, 0) pressed, (0, 0) released for a button

    bool ReadButton() const { return Value.X != 0.f; }
    Vector2 ReadVector2() const { return Value; }
};

class InputAction {
public:
    using Callback = Signal<const InputCallbackContext&>;

    InputAction(std::string name, InputActionType type, std::vector<InputBinding> bindings);
    ~InputAction();
    InputAction(const InputAction&) = delete;
    InputAction& operator=(const InputAction&) = delete;

    const std::string& Name() const noexcept { return _name; }
    InputActionType Type() const noexcept { return _type; }
    const std::vector<InputBinding>& Bindings() const noexcept { return _bindings; }
    InputActionPhase Phase() const noexcept { return _phase; }
    bool Enabled() const noexcept { return _enabled; }

    void Enable();
    void Disable();

    Callback Started;
    Callback Performed;
    Callback Cancelled;

private:
    friend class InputSystem;
    // A bound control changed: a key or the touch went down or up, or the touch moved.
    void OnControl(const InputControl& control, bool pressed, Vector2 value);
    void Raise(const Callback& callback, InputActionPhase phase, Vector2 value);

    std::string _name;
    InputActionType _type;
    std::vector<InputBinding> _bindings;
    InputActionPhase _phase = InputActionPhase::Waiting;
    int _pressedControls = 0;
    bool _enabled = false;
};

} // namespace engine
