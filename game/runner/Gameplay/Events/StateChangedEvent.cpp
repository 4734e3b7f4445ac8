/*
 * Describes a state change by the names of the two states; the controller is left out. A name
 * comes from the content type registry or, for a type not registered there, from the C++ type name
 * without its namespaces.
 */
#include "game/runner/Gameplay/Events/StateChangedEvent.h"

#include "engine/base/Exceptions.h"
#include "engine/content/FieldCodecs.h"
#include "engine/content/TypeRegistry.h"

namespace Tumblewick::Gameplay::Events {
namespace {

// The state's class name as content writes it.
std::string StateName(std::type_index type) {
    if (const auto* info = engine::content::TypeRegistry::Global().FindByType(type)) return info->SimpleName();
    const std::string name = engine::Demangle(type.name());
    // The last "::" is the one that counts: A::B::Walk gives Walk, and a name without colons is
    // kept whole.
    const auto colons = name.rfind("::");
    return colons == std::string::npos ? name : name.substr(colons + 2);
}

} // namespace

void StateChangedEvent::Describe(engine::content::Fields<StateChangedEvent>& fields) {
    fields.Written("PreviousState", [](const StateChangedEvent& e) {
        return e.PreviousState ? std::optional<std::string>(StateName(*e.PreviousState)) : std::nullopt;
    });
    fields.Written("NewState", [](const StateChangedEvent& e) { return StateName(e.NewState); });
}

} // namespace Tumblewick::Gameplay::Events
