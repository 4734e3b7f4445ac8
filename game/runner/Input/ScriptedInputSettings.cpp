/*
 * Describes the replay list to the content system and converts it to and from JSON text. The
 * conversions run only when called, so the list and the text can differ until then.
 */
#include "game/runner/Input/ScriptedInputSettings.h"

#include "engine/content/JsonReader.h"
#include "engine/content/Registration.h"

namespace Tumblewick::Input {

void ScriptedInputAction::Describe(engine::content::Fields<ScriptedInputAction>& fields) {
    fields.Field("Action", &ScriptedInputAction::Action);
    fields.Field("PhysicsFramesDelay", &ScriptedInputAction::PhysicsFramesDelay);
}

void ScriptedInputSettings::Describe(engine::content::Fields<ScriptedInputSettings>& fields) {
    fields.Field("InputActions", &ScriptedInputSettings::InputActions);
    fields.Field("ActionsJson", &ScriptedInputSettings::ActionsJson);
    fields.Field("PhysicsFramesSinceLastAction", &ScriptedInputSettings::PhysicsFramesSinceLastAction);
}

void ScriptedInputSettings::GenerateActionsJson() {
    engine::content::Json list = engine::content::Json::array();
    // The action is written as its enum number, so renumbering InputActionEnum changes the meaning
    // of saved text.
    for (const auto& action : InputActions)
        list.push_back({{"Action", static_cast<int>(action.Action)}, {"PhysicsFramesDelay", action.PhysicsFramesDelay}});
    ActionsJson = list.dump();
}

void ScriptedInputSettings::ParseActionsJson() {
    // The whole list is replaced, not appended to; if reading throws, the assignment never happens
    // and the old list stays.
    InputActions = engine::content::JsonReader::ReadText<std::vector<ScriptedInputAction>>(ActionsJson, "ActionsJson");
}

TW_REGISTER_TYPE(ScriptedInputSettings);

} // namespace Tumblewick::Input
