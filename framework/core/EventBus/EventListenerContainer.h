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
    // TriggerListeners for an event known to be of T: the bus calls it without the virtual call.
    engine::Task<> Deliver(const Argument& typedEvent) noexcept;

    ListenerCounts CountListeners() override { return Count(); }

private:
    // The rest of a delivery from entry `from` on, inside Deliver's read section, for any listener:
    // pins those not made by engine::MakeShared and drops dead entries at the end.
    [[gnu::noinline]] engine::Task<> Walk(const Argument& typedEvent, const Entries& entries, std::size_t from);
    // After the listener at `at` returned a task that is not a success: fails for an empty or a
    // faulted one, waits for a pending one and then walks on.
    [[gnu::noinline]] engine::Task<> Settle(const Argument& typedEvent, const Entries& entries, std::size_t at,
                                            engine::Task<> task, std::vector<std::uint64_t> toRemove);
    static engine::Task<> Delivered() noexcept {
        static const engine::Task<> delivered = engine::Task<>::Completed(); // copies count no references
        return delivered;
    }

    // The rest of a delivery from entry `next` on, once the task before it is pending.
    [[gnu::noinline]] engine::Task<> Continue(const Argument& typedEvent, const Entries& entries, std::size_t next,
                                              engine::Task<> pending, std::vector<std::uint64_t> toRemove) {
        std::weak_ptr<detail::ListenerList> self = this->weak_from_this();
        return ContinueDelivery(std::move(self), Entries(entries.begin() + static_cast<std::ptrdiff_t>(next), entries.end()),
                                Call([typedEvent](void* listener) { return static_cast<Listener*>(listener)->OnEvent(typedEvent); }),
                                std::move(pending), std::move(toRemove));
    }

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
    return Deliver(*static_cast<const Argument*>(eventInstance.Argument));
}

template <Event T>
engine::Task<> EventListenerContainer<T>::Deliver(const Argument& typedEvent) noexcept {
    try {
        ReadSection section(*this);
        const Entries& entries = section.Get();
        // The common case: listeners made by engine::MakeShared, alive, whose tasks complete at once.
        // Anything else hands the rest of the delivery to Walk.
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const detail::ListenerList::Entry& entry = entries[i];
            if (!entry.Guard || entry.Guard->Released()) [[unlikely]]
                return Walk(typedEvent, entries, i);
            engine::Task<> task = static_cast<Listener*>(entry.Listener)->OnEvent(typedEvent);
            if (task.IsCompletedSuccessfully()) [[likely]]
                continue;
            return Settle(typedEvent, entries, i, std::move(task), {});
        }
    } catch (...) {
        return engine::Task<>::FromException(std::current_exception());
    }
    return Delivered();
}

template <Event T>
engine::Task<> EventListenerContainer<T>::Walk(const Argument& typedEvent, const Entries& entries, std::size_t from) {
    std::vector<std::uint64_t> toRemove; // allocates only once a dead entry is met
    // Each listener is kept for the whole of its call, so it cannot go away inside OnEvent: one
    // made by engine::MakeShared by the read section it is called in, any other by a pin.
    detail::PinBatch<void> pins;
    for (std::size_t i = from; i < entries.size(); ++i) {
        const detail::ListenerList::Entry& entry = entries[i];
        engine::Task<> task;
        if (entry.Guard) {
            if (entry.Guard->Released()) {
                toRemove.push_back(entry.Id);
                continue;
            }
            task = static_cast<Listener*>(entry.Listener)->OnEvent(typedEvent);
        } else {
            auto* listener = static_cast<Listener*>(pins.Pin(entry.Target));
            if (!listener) {
                toRemove.push_back(entry.Id);
                continue;
            }
            task = listener->OnEvent(typedEvent);
        }
        if (!task.IsCompletedSuccessfully()) return Settle(typedEvent, entries, i, std::move(task), std::move(toRemove));
    }
    pins.ReleaseAll();
    RemoveEntries(toRemove);
    return Delivered();
}

template <Event T>
engine::Task<> EventListenerContainer<T>::Settle(const Argument& typedEvent, const Entries& entries, std::size_t at,
                                                 engine::Task<> task, std::vector<std::uint64_t> toRemove) {
    if (!task.IsValid()) throw engine::InvalidOperationException("An event listener returned an empty task");
    if (!task.IsCompleted()) return Continue(typedEvent, entries, at + 1, std::move(task), std::move(toRemove));
    return engine::Task<>::FromException(task.Exception());
}

} // namespace Hearthkit::EventBus
