/*
 * Builds one action map from the JSON text and looks up each action by name once, so that the
 * accessors only dereference stored pointers.
 */
#include "game/runner/Input/InputsMapping.h"

namespace Tumblewick::Input {

const char* InputsMapping::Json() {
    // The action names here must match the FindAction strings in the constructor; renaming one
    // means changing both.
    return R"({
  "Name": "BasicMovement",
  "Actions": [
    {"Name": "JumpButton", "Type": "Button",
     "Bindings": [{"Path": "Keyboard/W", "Interaction": "Press"}, {"Path": "Keyboard/UpArrow"}]},
    {"Name": "SlideButton", "Type": "Button",
     "Bindings": [{"Path": "Keyboard/S", "Interaction": "Press"}, {"Path": "Keyboard/DownArrow", "Interaction": "Press"}]},
    {"Name": "MoveLeft", "Type": "Button",
     "Bindings": [{"Path": "Keyboard/A", "Interaction": "Press"}, {"Path": "Keyboard/LeftArrow", "Interaction": "Press"}]},
    {"Name": "MoveRight", "Type": "Button",
     "Bindings": [{"Path": "Keyboard/D", "Interaction": "Press"}, {"Path": "Keyboard/RightArrow", "Interaction": "Press"}]},
    {"Name": "TouchPress", "Type": "Button", "Bindings": [{"Path": "Touch/Press", "Interaction": "PressAndRelease"}]},
    {"Name": "TouchPosition", "Type": "PassThrough", "Bindings": [{"Path": "Touch/Position"}]}
  ]
})";
}

// _basicMovement is declared first in the class, so it exists before the lookups that use it. The
// action pointers point into that map and are valid only as long as this object lives.
InputsMapping::InputsMapping()
    : _basicMovement(engine::InputActionMap::FromJson(Json(), "InputsMapping")),
      _jumpButton(&_basicMovement->FindAction("JumpButton")),
      _slideButton(&_basicMovement->FindAction("SlideButton")),
      _moveLeft(&_basicMovement->FindAction("MoveLeft")),
      _moveRight(&_basicMovement->FindAction("MoveRight")),
      _touchPress(&_basicMovement->FindAction("TouchPress")),
      _touchPosition(&_basicMovement->FindAction("TouchPosition")) {}

} // namespace Tumblewick::Input
