#pragma once
// The listener of one event type. A class that listens for several types derives from
// IEventListener<T> once per type, with one OnEvent overload each, and registers once per type.
// Listeners are owned by shared_ptr; the bus holds them weakly.
#include "engine/tasks/Task.h"
#include "framework/core/EventBus/detail/EventType.h"

namespace Hearthkit::EventBus {

template <Event T>
class IEventListener {
public:
    virtual ~IEventListener() = default;
    // Value events arrive as a copy for this call, reference events as the shared object.
    virtual engine::Task<> OnEvent(EventArgument<T> eventInstance) = 0;
};

} // namespace Hearthkit::EventBus
