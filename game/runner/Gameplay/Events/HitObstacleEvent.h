#pragma once
#include "engine/content/Fields.h"
#include "framework/core/EventBus/IEvent.h"
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace Tumblewick::Level::Runtime {
class Obstacle;
}

namespace Tumblewick::Gameplay::Events {

// The hero ran into an obstacle.
struct HitObstacleEvent : Hearthkit::EventBus::IEvent {
    std::shared_ptr<Level::Runtime::Obstacle> Obstacle{};
    HitObstacleEvent() = default;
    explicit HitObstacleEvent(std::shared_ptr<Level::Runtime::Obstacle> obstacle) : Obstacle(std::move(obstacle)) {}
    static void Describe(engine::content::Fields<HitObstacleEvent>& fields);
};

// "<block id> (lane, level, row)" of an obstacle, as run traces name it; none for no obstacle.
std::optional<std::string> ObstacleText(const std::shared_ptr<Level::Runtime::Obstacle>& obstacle);

} // namespace Tumblewick::Gameplay::Events
