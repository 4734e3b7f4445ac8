#pragma once
// Adding and removing a component as a listener of one event type on the bus it was given.
#include <memory>

#include "engine/core/Object.h"
#include "framework/core/EventBus/IEventBus.h"

namespace Tumblewick::Level::Runtime {

template <class T, class Self>
void ListenTo(const std::shared_ptr<Hearthkit::EventBus::IEventBus>& bus, Self& self) {
    if (bus) bus->AddListener<T>(self.template SharedAs<Hearthkit::EventBus::IEventListener<T>>());
}

template <class T, class Self>
void StopListeningTo(const std::shared_ptr<Hearthkit::EventBus::IEventBus>& bus, Self& self) {
    if (bus) bus->RemoveListener<T>(self.template SharedAs<Hearthkit::EventBus::IEventListener<T>>());
}

} // namespace Tumblewick::Level::Runtime
