#pragma once
// EventListenerContainer<T>: the registrations of event type T, held weakly, in registration order.
//
// The registrations are an immutable array replaced on every change (copy-on-write): a delivery's
// snapshot is one shared_ptr copy, so a delivery whose listeners all complete at once allocates
// nothing and holds no lock while a listener runs (the snapshot's lock covers the pointer copy
// only). Changes are rare (a listener registers once); each builds the new array outside any lock
// and swaps it in only if the array is still the one it started from, else starts over, so the
// bus's add and remove (under the bus's lock) and a delivery's removal of dead entries (without
// it, possibly on another thread) never lose each other's work. Holding a lock around the whole
// walk was the alternative; it would be held while listeners run.
#include "engine/base/Exceptions.h"
#include "engine/tasks/Task.h"
#include "framework/core/EventBus/IEventListenerContainer.h"
#include "framework/core/EventBus/detail/SharedSnapshot.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <exception>
#include <memory>
#include <utility>
#include <vector>

namespace Hearthkit::EventBus {

template <Event T>
class EventListenerContainer final : public IEventListenerContainer,
                                     public std::enable_shared_from_this<EventListenerContainer<T>> {
public:
    using Listener = IEventListener<T>;
    using Argument = EventArgument<T>;

    EventListenerContainer() : _listeners(std::make_shared<const Entries>()) {}
    EventListenerContainer(const EventListenerContainer&) = delete;
    EventListenerContainer& operator=(const EventListenerContainer&) = delete;

    using IEventListenerContainer::AddListener;
    using IEventListenerContainer::RemoveListener;

    detail::EventTypeId EventType() const noexcept override { return detail::EventTypeOf<T>(); }

    engine::Task<> TriggerListeners(EventInstance eventInstance) override;

private:
    struct Entry {
        std::weak_ptr<Listener> Target;
        std::uint64_t Id; // tells two registrations of one listener apart
    };
    using Entries = std::vector<Entry>;
    using Snapshot = std::shared_ptr<const Entries>;

    void AddListenerCore(const void* listener) override {
        AddListener(*static_cast<const std::shared_ptr<Listener>*>(listener));
    }
    void RemoveListenerCore(const void* listener) override {
        RemoveListener(*static_cast<const std::shared_ptr<Listener>*>(listener));
    }

    void AddListener(const std::shared_ptr<Listener>& listener);
    void RemoveListener(const std::shared_ptr<Listener>& listener);
    // Removes the entries with these ids, those still there; the others are passed over.
    void RemoveEntries(const std::vector<std::uint64_t>& ids);

    // Replaces the array with change(current), retrying if another writer got there first.
    // change returns null for "nothing to change".
    template <class Change>
    void Update(Change change);

    // The rest of a delivery once a listener's task is pending: awaits it, then walks on.
    static engine::Task<> ContinueDelivery(std::weak_ptr<EventListenerContainer> self, Snapshot snapshot,
                                           std::size_t next, Argument typedEvent, engine::Task<> pending,
                                           std::vector<std::uint64_t> toRemove);

    detail::SharedSnapshot<const Entries> _listeners;
    std::atomic<std::uint64_t> _nextId{1};
};

template <Event T>
template <class Change>
void EventListenerContainer<T>::Update(Change change) {
    Snapshot current = _listeners.Load();
    for (;;) {
        Snapshot next = change(*current);
        if (!next) return;
        if (_listeners.CompareExchange(current, std::move(next))) return;
    }
}

template <Event T>
void EventListenerContainer<T>::AddListener(const std::shared_ptr<Listener>& listener) {
    if (!listener) return;
    const std::uint64_t id = _nextId.fetch_add(1, std::memory_order_relaxed); // uniqueness only
    Update([&](const Entries& current) {
        auto next = std::make_shared<Entries>();
        next->reserve(current.size() + 1);
        *next = current;
        next->push_back(Entry{listener, id});
        return Snapshot(std::move(next));
    });
}

template <Event T>
void EventListenerContainer<T>::RemoveListener(const std::shared_ptr<Listener>& listener) {
    if (!listener) return;
    Update([&](const Entries& current) -> Snapshot {
        // The earliest entry whose listener still exists and is that very object.
        auto match = std::find_if(current.begin(), current.end(), [&](const Entry& entry) {
            auto target = entry.Target.lock();
            return target && target.get() == listener.get();
        });
        if (match == current.end()) return nullptr;
        auto next = std::make_shared<Entries>();
        next->reserve(current.size() - 1);
        next->insert(next->end(), current.begin(), match);
        next->insert(next->end(), match + 1, current.end());
        return next;
    });
}

template <Event T>
void EventListenerContainer<T>::RemoveEntries(const std::vector<std::uint64_t>& ids) {
    if (ids.empty()) return;
    Update([&](const Entries& current) -> Snapshot {
        auto next = std::make_shared<Entries>();
        next->reserve(current.size());
        for (const Entry& entry : current)
            if (std::find(ids.begin(), ids.end(), entry.Id) == ids.end()) next->push_back(entry);
        if (next->size() == current.size()) return nullptr; // all already gone
        return next;
    });
}

template <Event T>
engine::Task<> EventListenerContainer<T>::TriggerListeners(EventInstance eventInstance) {
    if (eventInstance.Type != EventType() || !eventInstance.Argument) return engine::Task<>::Completed();
    const Argument& typedEvent = *static_cast<const Argument*>(eventInstance.Argument);

    Snapshot snapshot = _listeners.Load();
    std::vector<std::uint64_t> toRemove; // allocates only once a dead entry is met
    try {
        const Entries& entries = *snapshot;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            engine::Task<> task;
            {
                // Held for the whole call, so the listener cannot go away inside its OnEvent.
                std::shared_ptr<Listener> listener = entries[i].Target.lock();
                if (!listener) {
                    toRemove.push_back(entries[i].Id);
                    continue;
                }
                task = listener->OnEvent(typedEvent);
            }
            if (!task.IsValid()) throw engine::InvalidOperationException("An event listener returned an empty task");
            if (!task.IsCompleted())
                return ContinueDelivery(this->weak_from_this(), std::move(snapshot), i + 1, typedEvent,
                                        std::move(task), std::move(toRemove));
            if (task.IsFaulted()) return engine::Task<>::FromException(task.Exception());
        }
        RemoveEntries(toRemove);
    } catch (...) {
        return engine::Task<>::FromException(std::current_exception());
    }
    return engine::Task<>::Completed();
}

template <Event T>
engine::Task<> EventListenerContainer<T>::ContinueDelivery(std::weak_ptr<EventListenerContainer> self,
                                                           Snapshot snapshot, std::size_t next,
                                                           Argument typedEvent, engine::Task<> pending,
                                                           std::vector<std::uint64_t> toRemove) {
    co_await pending;
    for (std::size_t i = next; i < snapshot->size(); ++i) {
        const Entry& entry = (*snapshot)[i];
        std::shared_ptr<Listener> listener = entry.Target.lock();
        if (!listener) {
            toRemove.push_back(entry.Id);
            continue;
        }
        engine::Task<> task = listener->OnEvent(typedEvent);
        listener.reset();
        co_await task;
    }
    if (auto container = self.lock()) container->RemoveEntries(toRemove);
}

} // namespace Hearthkit::EventBus
