#pragma once
// The registrations of one event type, behind an interface that does not depend on the type, so
// the bus keeps the containers of all types in one list.
#include "engine/tasks/Task.h"
#include "framework/core/EventBus/IEventListener.h"
#include "framework/core/EventBus/detail/EventType.h"

#include <cstddef>
#include <memory>

namespace Hearthkit::EventBus {

// Registrations of a container or a whole bus: those whose listener still exists, and those whose
// listener is gone (dropped by the next delivery of their type). Pinned counts the live ones whose
// listener was not made by engine::MakeShared, which a delivery holds by a weak lock for each call.
struct ListenerCounts {
    std::size_t Live = 0;
    std::size_t Expired = 0;
    std::size_t Pinned = 0;
};

class IEventListenerContainer {
public:
    virtual ~IEventListenerContainer() = default;

    // Registers the listener after the existing registrations, when TEvent is the container's type;
    // a listener of another type, or a null one, changes nothing.
    template <Event TEvent>
    void AddListener(const std::shared_ptr<IEventListener<TEvent>>& listener) {
        if (listener && IsHandlingEventType<TEvent>()) AddListenerCore(&listener);
    }

    // True when the container holds listeners of TEvent (no event type derives from another).
    template <Event TEvent>
    bool IsHandlingEventType() const noexcept {
        return EventType() == detail::EventTypeOf<TEvent>();
    }

    // Removes the earliest registration of that very listener, if there is one.
    template <Event TEvent>
    void RemoveListener(const std::shared_ptr<IEventListener<TEvent>>& listener) {
        if (listener && IsHandlingEventType<TEvent>()) RemoveListenerCore(&listener);
    }

    // Calls the listeners in registration order over a snapshot taken now, each awaited before the
    // next; runs on the calling thread up to the first pending listener task. Fails with the first
    // listener failure. An event of another type, or a missing one, completes at once.
    virtual engine::Task<> TriggerListeners(EventInstance eventInstance) = 0;

    virtual detail::EventTypeId EventType() const noexcept = 0;

    // Counted under the container's lock: for checks and benchmarks, not for a hot path.
    virtual ListenerCounts CountListeners() = 0;

protected:
    // listener: a non-null const std::shared_ptr<IEventListener<T>>* for the container's own T.
    virtual void AddListenerCore(const void* listener) = 0;
    virtual void RemoveListenerCore(const void* listener) = 0;
};

} // namespace Hearthkit::EventBus
