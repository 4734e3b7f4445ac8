#pragma once
// The bus: one listener container per event type, created with the type's first listener and kept
// for the life of the bus.
//
// AddListener and RemoveListener hold _lockObj for their whole work; Dispatch never takes it for
// the common case. Containers are only ever appended, never removed, so beside the owning list in
// creation order the bus keeps an index from event type id to container in atomic slots: finding a
// dispatch's container is one acquire load, with no snapshot copy. (An immutable list swapped on
// change was the alternative; its snapshot costs a lock and a reference count on every dispatch.)
// Type ids beyond the index are found by a walk of the list under the lock. The index is handed to
// IEventBus, whose Dispatch reads it inline and calls the typed container without a virtual call.
#include "framework/core/EventBus/IEventBus.h"
#include "framework/core/EventBus/IEventListenerContainer.h"

#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

namespace Hearthkit::EventBus {

class EventBus final : public IEventBus {
public:
    static constexpr std::size_t DefaultIndexedTypes = 256;

    // indexedTypes: how many event type ids the lock-free index covers.
    explicit EventBus(std::size_t indexedTypes = DefaultIndexedTypes);
    EventBus(const EventBus&) = delete;
    EventBus& operator=(const EventBus&) = delete;

    // The registrations of every event type (a listener registered twice counts twice).
    ListenerCounts CountListeners() const;

protected:
    void AddListenerCore(const detail::ListenerRef& listener) override;
    engine::Task<> DispatchCore(EventInstance eventInstance) noexcept override;
    void RemoveListenerCore(const detail::ListenerRef& listener) override;

private:
    IEventListenerContainer* Find(detail::EventTypeId type);
    IEventListenerContainer* FindLocked(detail::EventTypeId type) const; // caller holds _lockObj
    // Creates the container of the listener's type with it as first listener and appends it.
    void AddContainer(const detail::ListenerRef& listener);

    std::vector<std::shared_ptr<IEventListenerContainer>> _listenerContainers; // guarded by _lockObj
    mutable std::mutex _lockObj;
    std::size_t _indexedTypes;
    std::unique_ptr<std::atomic<IEventListenerContainer*>[]> _byType;
};

} // namespace Hearthkit::EventBus
