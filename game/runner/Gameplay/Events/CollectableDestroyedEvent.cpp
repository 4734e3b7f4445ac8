/*
 * Describes the event by the collectable's name. This needs the full Collectable type, which the
 * header only declares.
 */
#include "game/runner/Gameplay/Events/CollectableDestroyedEvent.h"

#include "engine/content/FieldCodecs.h"
#include "game/runner/Level/Runtime/Collectable.h"

namespace Tumblewick::Gameplay::Events {

void CollectableDestroyedEvent::Describe(engine::content::Fields<CollectableDestroyedEvent>& fields) {
    // An event without a collectable is written with no value instead of reading a name through
    // null.
    fields.Written("Collectable", [](const CollectableDestroyedEvent& e) {
        return e.Collectable ? std::optional<std::string>(e.Collectable->Name()) : std::nullopt;
    });
}

} // namespace Tumblewick::Gameplay::Events
