/*
 * Hands listeners the obstacle that a power-up destroyed. The event shares ownership, so they can
 * still read the object during the dispatch. Obstacle is only declared here, which is why Describe
 * is defined elsewhere.
 */
#pragma once
#include "engine/content/Fields.h"
#include "framework/core/EventBus/IEvent.h"
#include <memory>
#include <utility>

namespace Tumblewick::Level::Runtime {
class Obstacle;
}

namespace Tumblewick::Gameplay::Events {

// A power-up destroyed an obstacle.
struct DestroyedObstacleEvent : Hearthkit::EventBus::IEvent {
    std::shared_ptr<Level::Runtime::Obstacle> Obstacle{};
    DestroyedObstacleEvent() = default;
    explicit DestroyedObstacleEvent(std::shared_ptr<Level::Runtime::Obstacle> obstacle) : Obstacle(std::move(obstacle)) {}
    static void Describe(engine::content::Fields<DestroyedObstacleEvent>& fields);
};

} // namespace Tumblewick::Gameplay::Events
