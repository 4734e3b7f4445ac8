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
    const Argument& typedEvent = *static_cast<const Argument*>(eventInstance.Argument);

    std::vector<std::uint64_t> toRemove; // allocates only once a dead entry is met
    try {
        ReadSection section(*this);
        const Entries& entries = section.Get();
        // Each listener is kept for the whole of its call, so it cannot go away inside OnEvent: one
        // made by engine::MakeShared by its guard, any other by a pin.
        detail::PinBatch<void> pins;
        engine::SharedGuard::CallSite calls(section.Section());
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const detail::ListenerList::Entry& entry = entries[i];
            engine::Task<> task;
            if (entry.Guard) {
                if (entry.Guard->Released()) {
                    toRemove.push_back(entry.Id);
                    continue;
                }
                calls.Enter(*entry.Guard);
                task = static_cast<Listener*>(entry.Listener)->OnEvent(typedEvent);
                calls.Leave();
            } else {
                auto* listener = static_cast<Listener*>(pins.Pin(entry.Target));
                if (!listener) {
                    toRemove.push_back(entry.Id);
                    continue;
                }
                task = listener->OnEvent(typedEvent);
            }
            if (!task.IsValid()) throw engine::InvalidOperationException("An event listener returned an empty task");
            if (!task.IsCompleted()) return Continue(typedEvent, entries, i + 1, std::move(task), std::move(toRemove));
            if (task.IsFaulted()) return engine::Task<>::FromException(task.Exception());
        }
        pins.ReleaseAll();
        RemoveEntries(toRemove);
    } catch (...) {
        return engine::Task<>::FromException(std::current_exception());
    }
    static const engine::Task<> delivered = engine::Task<>::Completed(); // copies count no references
    return delivered;
}

} // namespace Hearthkit::EventBus
