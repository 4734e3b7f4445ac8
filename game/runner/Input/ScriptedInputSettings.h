#pragma once
// A replayable list of player actions, each PhysicsFramesDelay physics steps after the previous one
// (the first after the start of the run). ActionsJson holds the same list as a JSON array of
// {"Action": number, "PhysicsFramesDelay": n}, for authoring; the service reads InputActions only.
#include <string>
#include <vector>

#include "game/data/DataStructures/InputActionEnum.h"

namespace engine::content {
template <class T>
class Fields;
}

namespace Tumblewick::Input {

struct ScriptedInputAction {
    DataStructures::InputActionEnum Action = DataStructures::InputActionEnum::LEFT;
    int PhysicsFramesDelay = 0;

    static void Describe(engine::content::Fields<ScriptedInputAction>& fields);
};

struct ScriptedInputSettings {
    std::vector<ScriptedInputAction> InputActions;
    std::string ActionsJson;
    // Written by the service each physics step, for display while authoring.
    int PhysicsFramesSinceLastAction = 0;

    // ActionsJson = InputActions as JSON text.
    void GenerateActionsJson();
    // InputActions = the list read from ActionsJson; throws engine::content::ContentError when the
    // text is not such a list.
    void ParseActionsJson();

    static void Describe(engine::content::Fields<ScriptedInputSettings>& fields);
};

} // namespace Tumblewick::Input
