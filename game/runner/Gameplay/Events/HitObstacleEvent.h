#pragma once
#include "framework/core/EventBus/IEvent.h"
#include <memory>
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
};

} // namespace Tumblewick::Gameplay::Events
