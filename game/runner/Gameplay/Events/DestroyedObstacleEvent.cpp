/*
 * Describes the event through the same ObstacleText that HitObstacleEvent uses, so an obstacle
 * reads alike in both; a null obstacle gives no text.
 */
#include "game/runner/Gameplay/Events/DestroyedObstacleEvent.h"

#include "engine/content/FieldCodecs.h"
#include "game/runner/Gameplay/Events/HitObstacleEvent.h"

namespace Tumblewick::Gameplay::Events {

void DestroyedObstacleEvent::Describe(engine::content::Fields<DestroyedObstacleEvent>& fields) {
    fields.Written("Obstacle", [](const DestroyedObstacleEvent& e) { return ObstacleText(e.Obstacle); });
}

} // namespace Tumblewick::Gameplay::Events
