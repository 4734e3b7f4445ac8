#pragma once
// A named set of input actions, enabled and disabled together, built from a JSON text:
//   {"Name": "BasicMovement", "Actions": [
//     {"Name": "JumpButton", "Type": "Button", "Bindings": [{"Path": "Keyboard/W", "Interaction": "Press"}]},
//     {"Name": "TouchPosition", "Type": "PassThrough", "Bindings": [{"Path": "Touch/Position"}]}]}
// A map starts disabled; destroying it disables its actions.
#include "engine/input/InputAction.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class InputActionMap {
public:
    // Throws engine::content::ContentError naming the JSON path for a malformed text, an unknown
    // control, a repeated action name, or a pass-through action bound to a button.
    static std::unique_ptr<InputActionMap> FromJson(std::string_view json, const std::string& source = "<input actions>");

    InputActionMap(std::string name, std::vector<std::unique_ptr<InputAction>> actions);

    const std::string& Name() const noexcept { return _name; }
    // Throws std::out_of_range for an unknown name.
    InputAction& FindAction(std::string_view name) const;
    const std::vector<std::unique_ptr<InputAction>>& Actions() const noexcept { return _actions; }

    void Enable();
    void Disable();
    bool Enabled() const noexcept { return _enabled; }

private:
    std::string _name;
    std::vector<std::unique_ptr<InputAction>> _actions;
    bool _enabled = false;
};

} // namespace engine
