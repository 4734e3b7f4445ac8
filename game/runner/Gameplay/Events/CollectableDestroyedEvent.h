/*
 * Tells listeners that a placed collectable is gone and hands them its component. The event shares
 * ownership, so the object stays in memory while a copy of the event lives; a default-made event
 * holds null.
 */
#pragma once
#include "engine/content/Fields.h"
#include "framework/core/EventBus/IEvent.h"
#include <memory>
#include <utility>

namespace Tumblewick::Level::Runtime {
class Collectable;
}

namespace Tumblewick::Gameplay::Events {

// A placed collectable's component was destroyed.
struct CollectableDestroyedEvent : Hearthkit::EventBus::IEvent {
    std::shared_ptr<Level::Runtime::Collectable> Collectable{};
    CollectableDestroyedEvent() = default;
    explicit CollectableDestroyedEvent(std::shared_ptr<Level::Runtime::Collectable> collectable) : Collectable(std::move(collectable)) {}
    static void Describe(engine::content::Fields<CollectableDestroyedEvent>& fields);
};

} // namespace Tumblewick::Gameplay::Events
