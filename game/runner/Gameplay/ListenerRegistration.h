#pragma once
// Adding and removing a shared service as the listener of one event type.
#include <memory>

#include "framework/core/EventBus/IEventBus.h"

namespace Tumblewick::Gameplay::detail {

template <class T, class Self>
void Listen(Hearthkit::EventBus::IEventBus& bus, const std::shared_ptr<Self>& self) {
    bus.AddListener<T>(std::static_pointer_cast<Hearthkit::EventBus::IEventListener<T>>(self));
}

template <class T, class Self>
void Unlisten(Hearthkit::EventBus::IEventBus& bus, const std::shared_ptr<Self>& self) {
    bus.RemoveListener<T>(std::static_pointer_cast<Hearthkit::EventBus::IEventListener<T>>(self));
}

} // namespace Tumblewick::Gameplay::detail
