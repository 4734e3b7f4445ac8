#pragma once
// The game's input actions: the action map "BasicMovement", built from the JSON text below.
//   JumpButton    button       Keyboard W (press), Up arrow
//   SlideButton   button       Keyboard S (press), Down arrow (press)
//   MoveLeft      button       Keyboard A (press), Left arrow (press)
//   MoveRight     button       Keyboard D (press), Right arrow (press)
//   TouchPress    button       the primary touch's press (press and release)
//   TouchPosition pass-through the primary touch's position (pixels, origin bottom left)
// Each service makes its own mapping; its actions start disabled.
#include "engine/input/InputActionMap.h"

#include <memory>

namespace Tumblewick::Input {

class InputsMapping {
public:
    InputsMapping();

    engine::InputActionMap& BasicMovement() const { return *_basicMovement; }
    engine::InputAction& JumpButton() const { return *_jumpButton; }
    engine::InputAction& SlideButton() const { return *_slideButton; }
    engine::InputAction& MoveLeft() const { return *_moveLeft; }
    engine::InputAction& MoveRight() const { return *_moveRight; }
    engine::InputAction& TouchPress() const { return *_touchPress; }
    engine::InputAction& TouchPosition() const { return *_touchPosition; }

    void Enable() { _basicMovement->Enable(); }
    void Disable() { _basicMovement->Disable(); }

    static const char* Json();

private:
    std::unique_ptr<engine::InputActionMap> _basicMovement;
    engine::InputAction* _jumpButton;
    engine::InputAction* _slideButton;
    engine::InputAction* _moveLeft;
    engine::InputAction* _moveRight;
    engine::InputAction* _touchPress;
    engine::InputAction* _touchPosition;
};

} // namespace Tumblewick::Input
