#pragma once
// The application's typed publish-and-subscribe channel.
//
// AddListener<T>(listener) registers after the existing registrations (duplicates included);
// RemoveListener<T>(listener) removes its earliest registration. Dispatch starts delivering on the
// calling thread before it returns: listeners are called in registration order, each awaited before
// the next, over a snapshot taken when the dispatch starts. It never throws; its task fails with
// the first listener failure. Value events are passed by value, reference events as shared_ptr.
#include "engine/tasks/Task.h"
#include "framework/core/EventBus/EventListenerContainer.h"
#include "framework/core/EventBus/IEventListener.h"
#include "framework/core/EventBus/IEventListenerContainer.h"
#include "framework/core/EventBus/detail/EventType.h"

#include <atomic>
#include <cstddef>
#include <memory>

namespace Hearthkit::EventBus {

namespace detail {

// A listener as the type-independent bus operations receive it, with what they need to reach the
// container of its type.
struct ListenerRef {
    EventTypeId Type;
    const void* Listener; // const std::shared_ptr<IEventListener<T>>*, possibly holding null
    std::shared_ptr<IEventListenerContainer> (*CreateContainer)();
    void (*AddTo)(IEventListenerContainer& container, const void* listener);
    void (*RemoveFrom)(IEventListenerContainer& container, const void* listener);

    template <Event T>
    static ListenerRef Of(const std::shared_ptr<IEventListener<T>>& listener) noexcept {
        return {EventTypeOf<T>(), &listener,
                [] { return std::shared_ptr<IEventListenerContainer>(std::make_shared<EventListenerContainer<T>>()); },
                [](IEventListenerContainer& container, const void* l) {
                    container.AddListener<T>(*static_cast<const std::shared_ptr<IEventListener<T>>*>(l));
                },
                [](IEventListenerContainer& container, const void* l) {
                    container.RemoveListener<T>(*static_cast<const std::shared_ptr<IEventListener<T>>*>(l));
                }};
    }
};

} // namespace detail

class IEventBus {
public:
    virtual ~IEventBus() = default;

    template <Event T>
    void AddListener(const std::shared_ptr<IEventListener<T>>& listener) {
        AddListenerCore(detail::ListenerRef::Of<T>(listener));
    }

    template <ValueEvent T>
    engine::Task<> Dispatch(T eventInstance) {
        if (EventListenerContainer<T>* container = IndexedContainer<T>()) return container->Deliver(eventInstance);
        return DispatchCore(EventInstance::Of(eventInstance));
    }
    // A null object reaches no listener; its task completes.
    template <ReferenceEvent T>
    engine::Task<> Dispatch(std::shared_ptr<T> eventInstance) {
        if (!eventInstance) return engine::Task<>::Completed();
        if (EventListenerContainer<T>* container = IndexedContainer<T>()) return container->Deliver(eventInstance);
        return DispatchCore(EventInstance::Of(eventInstance));
    }

    template <Event T>
    void RemoveListener(const std::shared_ptr<IEventListener<T>>& listener) {
        RemoveListenerCore(detail::ListenerRef::Of<T>(listener));
    }

protected:
    // A bus that keeps its containers in an index by event type id (each slot null or the
    // EventListenerContainer<T> of that id, published with release) hands it here: Dispatch then
    // reaches the container without a virtual call. Other types, and buses without one, go through
    // DispatchCore.
    void UseContainerIndex(const std::atomic<IEventListenerContainer*>* index, std::size_t size) noexcept {
        _containerIndex = index;
        _containerIndexSize = size;
    }

    virtual void AddListenerCore(const detail::ListenerRef& listener) = 0;
    virtual engine::Task<> DispatchCore(EventInstance eventInstance) noexcept = 0;
    virtual void RemoveListenerCore(const detail::ListenerRef& listener) = 0;

private:
    template <Event T>
    EventListenerContainer<T>* IndexedContainer() const noexcept {
        const detail::EventTypeId type = detail::EventTypeOf<T>();
        if (type >= _containerIndexSize) return nullptr;
        // acquire: pairs with the bus's release, so the container is seen fully built.
        return static_cast<EventListenerContainer<T>*>(_containerIndex[type].load(std::memory_order_acquire));
    }

    const std::atomic<IEventListenerContainer*>* _containerIndex = nullptr;
    std::size_t _containerIndexSize = 0;
};

} // namespace Hearthkit::EventBus
