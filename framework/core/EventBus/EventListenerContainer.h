#pragma once
// EventListenerContainer<T>: the registrations of event type T, held weakly, in registration order.
// The registrations themselves, their arrays and read sections are detail::ListenerList, which does
// not depend on T; this class adds the typed delivery.
#include "engine/base/Exceptions.h"
#include "engine/tasks/Task.h"
#include "framework/core/EventBus/IEventListenerContainer.h"
#include "framework/core/EventBus/detail/ListenerList.h"
#include "framework/core/EventBus/detail/PinBatch.h"

#include <cstdint>
#include <exception>
#include <memory>
#include <utility>
#include <vector>

namespace Hearthkit::EventBus {

template <Event T>
class EventListenerContainer final : public IEventListenerContainer,
                                     public detail::ListenerList,
                                     public std::enable_shared_from_this<EventListenerContainer<T>> {
public:
    using Listener = IEventListener<T>;
    using Argument = EventArgument<T>;

    EventListenerContainer() = default;

    using IEventListenerContainer::AddListener;
    using IEventListenerContainer::RemoveListener;

    detail::EventTypeId EventType() const noexcept override { return detail::EventTypeOf<T>(); }

    engine::Task<> TriggerListeners(EventInstance eventInstance) override;

    ListenerCounts CountListeners() override { return Count(); }

private:
    void AddListenerCore(const void* listener) override {
        Add(*static_cast<const std::shared_ptr<Listener>*>(listener));
    }
    void RemoveListenerCore(const void* listener) override {
        Remove(static_cast<const std::shared_ptr<Listener>*>(listener)->get());
    }
};

template <Event T>
engine::Task<> EventListenerContainer<T>::TriggerListeners(EventInstance eventInstance) {
    if (eventInstance.Type != EventType() || !eventInstance.Argument) return engine::Task<>::Completed();
    const Argument& typedEvent = *static_cast<const Argument*>(eventInstance.Argument);

    std::vector<std::uint64_t> toRemove; // allocates only once a dead entry is met
    try {
        ReadSection section(*this);
        const Entries& entries = section.Get();
        // Each listener is held for the whole of its call, so it cannot go away inside OnEvent.
        detail::PinBatch<void> pins;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            auto* listener = static_cast<Listener*>(pins.Pin(entries[i].Target));
            if (!listener) {
                toRemove.push_back(entries[i].Id);
                continue;
            }
            engine::Task<> task = listener->OnEvent(typedEvent);
            if (!task.IsValid()) throw engine::InvalidOperationException("An event listener returned an empty task");
            if (!task.IsCompleted()) {
                std::weak_ptr<detail::ListenerList> self = this->weak_from_this();
                return ContinueDelivery(std::move(self), Entries(entries.begin() + i + 1, entries.end()),
                                        Call([typedEvent](void* next) { return static_cast<Listener*>(next)->OnEvent(typedEvent); }),
                                        std::move(task), std::move(toRemove));
            }
            if (task.IsFaulted()) return engine::Task<>::FromException(task.Exception());
        }
        pins.ReleaseAll();
        RemoveEntries(toRemove);
    } catch (...) {
        return engine::Task<>::FromException(std::current_exception());
    }
    return engine::Task<>::Completed();
}

} // namespace Hearthkit::EventBus
