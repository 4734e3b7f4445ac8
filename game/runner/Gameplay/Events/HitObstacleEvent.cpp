/*
 * Turns an obstacle into one line of text, which both HitObstacleEvent and DestroyedObstacleEvent
 * use to describe themselves.
 */
#include "game/runner/Gameplay/Events/HitObstacleEvent.h"

#include <fmt/format.h>

#include "engine/content/FieldCodecs.h"
#include "game/runner/Level/Runtime/Obstacle.h"

namespace Tumblewick::Gameplay::Events {

std::optional<std::string> ObstacleText(const std::shared_ptr<Level::Runtime::Obstacle>& obstacle) {
    if (!obstacle) return std::nullopt;
    const auto cell = obstacle->GridPosition();
    // Block id A at X 1, Y 0, Z 12 gives "A (1, 0, 12)".
    return fmt::format("{0} ({1}, {2}, {3})", obstacle->BlockId, cell.X, cell.Y, cell.Z);
}

void HitObstacleEvent::Describe(engine::content::Fields<HitObstacleEvent>& fields) {
    fields.Written("Obstacle", [](const HitObstacleEvent& e) { return ObstacleText(e.Obstacle); });
}

} // namespace Tumblewick::Gameplay::Events
