/*
 * Keeps two views of the same containers: the owning list and the atomic slots. Adding, removing
 * and counting work under _lockObj, while a dispatch locks only for a type id outside the slots. A
 * slot changes once, from null to its container, so a pointer read without the lock stays valid as
 * long as the bus lives.
 */
#include "framework/core/EventBus/EventBus.h"

namespace Hearthkit::EventBus {

EventBus::EventBus(std::size_t indexedTypes)
    : _indexedTypes(indexedTypes), _byType(std::make_unique<std::atomic<IEventListenerContainer*>[]>(indexedTypes)) {
    for (std::size_t i = 0; i < _indexedTypes; ++i) _byType[i].store(nullptr, std::memory_order_relaxed);
    // The base class keeps this raw pointer, so the array must never be reallocated or replaced.
    UseContainerIndex(_byType.get(), _indexedTypes);
}

IEventListenerContainer* EventBus::FindLocked(detail::EventTypeId type) const {
    // With 256 indexed types, ids 0 to 255 have a slot and id 256 is searched for in the list.
    if (type < _indexedTypes) return _byType[type].load(std::memory_order_relaxed); // written under the lock
    for (const auto& container : _listenerContainers)
        if (container->EventType() == type) return container.get();
    return nullptr;
}

IEventListenerContainer* EventBus::Find(detail::EventTypeId type) {
    // acquire: pairs with the release in AddContainer, so the container is seen fully built.
    if (type < _indexedTypes) return _byType[type].load(std::memory_order_acquire);
    std::lock_guard lock(_lockObj);
    return FindLocked(type);
}

void EventBus::AddListenerCore(const detail::ListenerRef& listener) {
    std::lock_guard lock(_lockObj);
    // Lookup and creation share one lock, so two threads adding a type's first listener cannot
    // create two containers.
    if (IEventListenerContainer* container = FindLocked(listener.Type))
        listener.AddTo(*container, listener.Listener);
    else
        AddContainer(listener);
}

void EventBus::AddContainer(const detail::ListenerRef& listener) {
    std::shared_ptr<IEventListenerContainer> container = listener.CreateContainer();
    // The listener goes in before the slot is published, so a dispatch that finds the container
    // finds it too. A null listener is ignored by AddTo and leaves an empty container.
    listener.AddTo(*container, listener.Listener);
    _listenerContainers.push_back(container);
    if (listener.Type < _indexedTypes) _byType[listener.Type].store(container.get(), std::memory_order_release);
}

void EventBus::RemoveListenerCore(const detail::ListenerRef& listener) {
    std::lock_guard lock(_lockObj);
    // Without a container there is nothing to remove; a container that becomes empty stays.
    if (IEventListenerContainer* container = FindLocked(listener.Type))
        listener.RemoveFrom(*container, listener.Listener);
}

ListenerCounts EventBus::CountListeners() const {
    std::lock_guard lock(_lockObj);
    ListenerCounts total;
    for (const auto& container : _listenerContainers) {
        const ListenerCounts counts = container->CountListeners();
        total.Live += counts.Live;
        total.Expired += counts.Expired;
        total.Pinned += counts.Pinned;
    }
    return total;
}

engine::Task<> EventBus::DispatchCore(EventInstance eventInstance) noexcept {
    try {
        // The container lives as long as the bus; a pending delivery keeps what it needs itself.
        IEventListenerContainer* container = Find(eventInstance.Type);
        if (!container) return engine::Task<>::Completed();
        return container->TriggerListeners(eventInstance);
    } catch (...) {
        // Being noexcept, the function hands a failure to the caller as a failed task.
        return engine::Task<>::FromException(std::current_exception());
    }
}

} // namespace Hearthkit::EventBus
