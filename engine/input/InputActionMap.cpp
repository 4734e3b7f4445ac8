/*
 * Builds a set of named input actions from JSON and switches them on and off as a group. Reading
 * goes in two steps: the content reader fills plain data structs, then FromJson checks those and
 * turns them into live actions. The map owns its actions, while the InputSystem only points at the
 * enabled ones.
 */
#include "engine/input/InputActionMap.h"

#include "engine/content/JsonReader.h"

#include <stdexcept>

namespace engine {
namespace {

// The structs here mirror the JSON; member initializers supply the values for fields left out,
// such as None for a binding without an "Interaction". The path stays text until FromJson parses
// it.
struct BindingData {
    std::string Path;
    InputInteraction Interaction = InputInteraction::None;
    static void Describe(content::Fields<BindingData>& f) {
        f.Field("Path", &BindingData::Path);
        f.Field("Interaction", &BindingData::Interaction);
    }
};

struct ActionData {
    std::string Name;
    InputActionType Type = InputActionType::Button;
    std::vector<BindingData> Bindings;
    static void Describe(content::Fields<ActionData>& f) {
        f.Field("Name", &ActionData::Name);
        f.Field("Type", &ActionData::Type);
        f.Field("Bindings", &ActionData::Bindings);
    }
};

struct MapData {
    std::string Name;
    std::vector<ActionData> Actions;
    static void Describe(content::Fields<MapData>& f) {
        f.Field("Name", &MapData::Name);
        f.Field("Actions", &MapData::Actions);
    }
};

} // namespace

// Failures go through the read context. Each scope object is kept in a variable for as long as its
// part is being checked, so that an error can name its place, such as the first binding of the
// second action.
std::unique_ptr<InputActionMap> InputActionMap::FromJson(std::string_view json, const std::string& source) {
    content::Json document = content::JsonReader::Parse(json, source);
    content::ReadContext ctx(source);
    auto data = content::JsonReader::Read<MapData>(document, ctx);
    std::vector<std::unique_ptr<InputAction>> actions;
    auto scope = ctx.Member("Actions");
    for (std::size_t i = 0; i < data.Actions.size(); ++i) {
        auto actionScope = ctx.Index(i);
        const ActionData& action = data.Actions[i];
        if (action.Name.empty()) ctx.Fail("an action needs a name");
        // Compares with the actions built so far, so the second of two equal names is the one
        // reported.
        for (const auto& other : actions)
            if (other->Name() == action.Name) ctx.Fail("action '" + action.Name + "' is declared twice");
        std::vector<InputBinding> bindings;
        auto bindingsScope = ctx.Member("Bindings");
        for (std::size_t b = 0; b < action.Bindings.size(); ++b) {
            auto bindingScope = ctx.Index(b);
            InputBinding binding;
            try {
                binding.Control = InputControl::Parse(action.Bindings[b].Path);
            } catch (const std::invalid_argument& e) {
                // Turns the parser's exception into a content error, which carries the JSON path.
                ctx.Fail(e.what());
            }
            // "Touch/Position" is the one control a PassThrough action accepts; "Keyboard/W" is
            // refused here.
            if (action.Type == InputActionType::PassThrough && binding.Control.Device != InputControl::Kind::TouchPosition)
                ctx.Fail("a pass-through action reads a position, not '" + action.Bindings[b].Path + "'");
            binding.Interaction = action.Bindings[b].Interaction;
            bindings.push_back(binding);
        }
        actions.push_back(std::make_unique<InputAction>(action.Name, action.Type, std::move(bindings)));
    }
    return std::make_unique<InputActionMap>(data.Name, std::move(actions));
}

InputActionMap::InputActionMap(std::string name, std::vector<std::unique_ptr<InputAction>> actions)
    : _name(std::move(name)), _actions(std::move(actions)) {}

// The reference stays valid while the map lives, because each action is held through its own
// pointer.
InputAction& InputActionMap::FindAction(std::string_view name) const {
    for (const auto& action : _actions)
        if (action->Name() == name) return *action;
    throw std::out_of_range("input action map '" + _name + "' has no action '" + std::string(name) + "'");
}

// Actions register in authored order, which is then the order they are updated in. An action
// already enabled on its own keeps its earlier place.
void InputActionMap::Enable() {
    _enabled = true;
    for (auto& action : _actions) action->Enable();
}

void InputActionMap::Disable() {
    // This flag records the last call on the map; enabling or disabling a single action does not
    // change it.
    _enabled = false;
    for (auto& action : _actions) action->Disable();
}

} // namespace engine
