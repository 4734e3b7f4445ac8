#pragma once
// The devices as the front end reports them, and the enabled actions they drive. A window (or a
// test) calls these on the main thread between frames:
//   InputSystem::KeyDown(KeyCode::W); InputSystem::KeyUp(KeyCode::W);
//   InputSystem::TouchPress({540, 300}); InputSystem::TouchMove({540, 700}); InputSystem::TouchRelease();
// Touch positions are pixels with the origin at the bottom left, y up (engine::Screen gives the
// size). A key that is already down, a press while touching and a release without a touch change
// nothing. KeyDown also counts for the direct query Input::GetKeyDown in the next frame.
// Every enabled action bound to the control is updated in the order the actions were enabled.
#include "engine/input/InputAction.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"

#include <vector>

namespace engine {

class InputSystem {
public:
    InputSystem() = delete;

    static void KeyDown(KeyCode key);
    static void KeyUp(KeyCode key);
    static bool IsKeyPressed(KeyCode key);

    // The primary touch: down at a position (which also moves it there), moves, and lifts.
    static void TouchPress(Vector2 position);
    static void TouchMove(Vector2 position);
    static void TouchRelease();
    static bool IsTouching();
    static Vector2 TouchPosition();

    // Releases every key and the touch without telling the actions, and forgets the direct key
    // presses; enabled actions stay enabled (they go back to waiting). For tests.
    static void Reset();

private:
    friend class InputAction;
    static void Register(InputAction& action);
    static void Unregister(InputAction& action);
    static bool IsPressed(const InputControl& control);
    static void Feed(const InputControl& control, bool pressed, Vector2 value);
};

} // namespace engine
