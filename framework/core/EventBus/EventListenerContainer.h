#pragma once
// EventListenerContainer<T>: the registrations of event type T, held weakly, in registration order.
//
// The registrations are an immutable array replaced on every change (copy-on-write). A delivery
// walks the array that is current when it starts, inside a read section: one counter increment
// and one decrement, no lock and no reference count, and it allocates nothing while every
// listener completes at once. Writers (the bus's add and remove, and a delivery's removal of dead
// entries) serialise on the container's own mutex, publish the new array and retire the old one;
// retired arrays are freed once no read section is open, by the writer or by the last reader to
// leave. A delivery that meets a pending listener copies the rest of its array and leaves the
// read section before it waits, so no section spans a suspension. (A locked shared_ptr snapshot
// was the alternative: a lock and a reference count on every delivery.) A freed array is kept as a
// spare, emptied, for the next change to fill: listeners that come and go during a run (obstacles
// that listen while they are near) then change the registrations without allocating.
#include "engine/base/Exceptions.h"
#include "engine/tasks/Task.h"
#include "framework/core/EventBus/IEventListenerContainer.h"
#include "framework/core/EventBus/detail/PinBatch.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace Hearthkit::EventBus {

template <Event T>
class EventListenerContainer final : public IEventListenerContainer,
                                     public std::enable_shared_from_this<EventListenerContainer<T>> {
public:
    using Listener = IEventListener<T>;
    using Argument = EventArgument<T>;

    // Made with its first listener, usually as a scene is built: the spares are made now too, so that
    // the changes of a run find room even for a type whose listeners come only as the run goes.
    EventListenerContainer() : _owned(std::make_unique<Entries>()) {
        _current.store(_owned.get());
        _retired.reserve(MaxSpares);
        _spares.reserve(MaxSpares);
        for (std::size_t i = 0; i < ReadySpares; ++i) {
            _spares.push_back(std::make_unique<Entries>());
            _spares.back()->reserve(MinimumRoom);
        }
    }
    EventListenerContainer(const EventListenerContainer&) = delete;
    EventListenerContainer& operator=(const EventListenerContainer&) = delete;

    using IEventListenerContainer::AddListener;
    using IEventListenerContainer::RemoveListener;

    detail::EventTypeId EventType() const noexcept override { return detail::EventTypeOf<T>(); }

    engine::Task<> TriggerListeners(EventInstance eventInstance) override;

    ListenerCounts CountListeners() override {
        std::lock_guard lock(_writeMutex);
        ListenerCounts counts;
        for (const Entry& entry : *_owned) ++(entry.Target.expired() ? counts.Expired : counts.Live);
        return counts;
    }

private:
    struct Entry {
        std::weak_ptr<Listener> Target;
        std::uint64_t Id; // tells two registrations of one listener apart
    };
    using Entries = std::vector<Entry>;
    // Spares kept: a delivery keeps every array replaced during it until it ends, and a listener
    // may add or remove others (an obstacle that stops listening as another starts).
    static constexpr std::size_t MaxSpares = 4;
    // The least room an array is made with: types that gain listeners only as a run goes (obstacles
    // that start listening when they near) then seldom grow during it.
    static constexpr std::size_t MinimumRoom = 16;
    static constexpr std::size_t ReadySpares = MaxSpares;

    // Keeps the array that is current at its start from being freed while it lives.
    //
    // Orderings: the counter, the array pointer and the retired flag are all accessed seq_cst. A
    // reader increments before it loads the array; a writer swaps the array before it reads the
    // counter. So a writer that reads 0 knows every reader that could hold a retired array has
    // left, and of a leaving reader and a retiring writer at least one sees the other's write and
    // frees the retired arrays.
    class ReadSection {
    public:
        explicit ReadSection(EventListenerContainer& owner) noexcept : _owner(owner) {
            _owner._readers.fetch_add(1);
            _entries = _owner._current.load();
        }
        ~ReadSection() {
            if (_owner._readers.fetch_sub(1) == 1 && _owner._hasRetired.load()) _owner.FreeRetired();
        }
        ReadSection(const ReadSection&) = delete;
        ReadSection& operator=(const ReadSection&) = delete;
        const Entries& Get() const noexcept { return *_entries; }

    private:
        EventListenerContainer& _owner;
        const Entries* _entries;
    };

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

    // Under _writeMutex: an empty array with room for `capacity` entries, a spare if there is one.
    std::unique_ptr<Entries> NewArray(std::size_t capacity);
    // Under _writeMutex: publishes next as the current array and retires the one it replaces.
    void Publish(std::unique_ptr<Entries> next);
    // Frees the retired arrays if no read section is open.
    void FreeRetired();
    void FreeRetiredLocked(); // caller holds _writeMutex

    // The rest of a delivery once a listener's task is pending: awaits it, then walks on.
    static engine::Task<> ContinueDelivery(std::weak_ptr<EventListenerContainer> self, Entries rest,
                                           Argument typedEvent, engine::Task<> pending,
                                           std::vector<std::uint64_t> toRemove);

    std::atomic<const Entries*> _current{nullptr};
    std::atomic<std::uint32_t> _readers{0};
    std::atomic<bool> _hasRetired{false};
    std::mutex _writeMutex;
    std::unique_ptr<Entries> _owned;                // the current array; under _writeMutex
    std::vector<std::unique_ptr<Entries>> _retired; // replaced, maybe still read; under _writeMutex
    std::vector<std::unique_ptr<Entries>> _spares;  // emptied, kept for their room; under _writeMutex
    std::uint64_t _nextId = 1;                      // under _writeMutex
};

template <Event T>
std::unique_ptr<typename EventListenerContainer<T>::Entries> EventListenerContainer<T>::NewArray(std::size_t capacity) {
    std::unique_ptr<Entries> next;
    if (_spares.empty()) {
        next = std::make_unique<Entries>();
    } else {
        // The spare with the most room, so that a growing list grows the fewest arrays.
        auto roomiest = std::max_element(_spares.begin(), _spares.end(),
                                         [](const auto& a, const auto& b) { return a->capacity() < b->capacity(); });
        next = std::move(*roomiest);
        _spares.erase(roomiest);
    }
    // With headroom: the listeners that come and go during a run then fit the spares made before it.
    if (next->capacity() < capacity) next->reserve(std::max(2 * capacity, MinimumRoom));
    return next;
}

template <Event T>
void EventListenerContainer<T>::Publish(std::unique_ptr<Entries> next) {
    _current.store(next.get());
    _retired.push_back(std::exchange(_owned, std::move(next)));
    _hasRetired.store(true);
    FreeRetiredLocked();
}

template <Event T>
void EventListenerContainer<T>::FreeRetiredLocked() {
    if (_readers.load() != 0) return; // the last reader to leave frees them
    _hasRetired.store(false);
    for (auto& retired : _retired) {
        if (_spares.size() == MaxSpares) break;
        retired->clear(); // lets go of the listeners' control blocks
        _spares.push_back(std::move(retired));
    }
    _retired.clear();
}

template <Event T>
void EventListenerContainer<T>::FreeRetired() {
    std::lock_guard lock(_writeMutex);
    FreeRetiredLocked();
}

template <Event T>
void EventListenerContainer<T>::AddListener(const std::shared_ptr<Listener>& listener) {
    if (!listener) return;
    std::lock_guard lock(_writeMutex);
    auto next = NewArray(_owned->size() + 1);
    next->assign(_owned->begin(), _owned->end());
    next->push_back(Entry{listener, _nextId++});
    Publish(std::move(next));
}

template <Event T>
void EventListenerContainer<T>::RemoveListener(const std::shared_ptr<Listener>& listener) {
    if (!listener) return;
    std::lock_guard lock(_writeMutex);
    const Entries& current = *_owned;
    // The earliest entry whose listener still exists and is that very object.
    auto match = std::find_if(current.begin(), current.end(), [&](const Entry& entry) {
        auto target = entry.Target.lock();
        return target && target.get() == listener.get();
    });
    if (match == current.end()) return;
    auto next = NewArray(current.size() - 1);
    next->insert(next->end(), current.begin(), match);
    next->insert(next->end(), match + 1, current.end());
    Publish(std::move(next));
}

template <Event T>
void EventListenerContainer<T>::RemoveEntries(const std::vector<std::uint64_t>& ids) {
    if (ids.empty()) return;
    std::lock_guard lock(_writeMutex);
    const Entries& current = *_owned;
    auto next = NewArray(current.size());
    for (const Entry& entry : current)
        if (std::find(ids.begin(), ids.end(), entry.Id) == ids.end()) next->push_back(entry);
    if (next->size() == current.size()) { // all already gone
        next->clear();
        if (_spares.size() < MaxSpares) _spares.push_back(std::move(next));
        return;
    }
    Publish(std::move(next));
}

template <Event T>
engine::Task<> EventListenerContainer<T>::TriggerListeners(EventInstance eventInstance) {
    if (eventInstance.Type != EventType() || !eventInstance.Argument) return engine::Task<>::Completed();
    const Argument& typedEvent = *static_cast<const Argument*>(eventInstance.Argument);

    std::vector<std::uint64_t> toRemove; // allocates only once a dead entry is met
    try {
        ReadSection section(*this);
        const Entries& entries = section.Get();
        // Each listener is held for the whole of its call, so it cannot go away inside OnEvent.
        detail::PinBatch<Listener> pins;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            Listener* listener = pins.Pin(entries[i].Target);
            if (!listener) {
                toRemove.push_back(entries[i].Id);
                continue;
            }
            engine::Task<> task = listener->OnEvent(typedEvent);
            if (!task.IsValid()) throw engine::InvalidOperationException("An event listener returned an empty task");
            if (!task.IsCompleted())
                return ContinueDelivery(this->weak_from_this(), Entries(entries.begin() + i + 1, entries.end()),
                                        typedEvent, std::move(task), std::move(toRemove));
            if (task.IsFaulted()) return engine::Task<>::FromException(task.Exception());
        }
        pins.ReleaseAll();
        RemoveEntries(toRemove);
    } catch (...) {
        return engine::Task<>::FromException(std::current_exception());
    }
    return engine::Task<>::Completed();
}

template <Event T>
engine::Task<> EventListenerContainer<T>::ContinueDelivery(std::weak_ptr<EventListenerContainer> self, Entries rest,
                                                           Argument typedEvent, engine::Task<> pending,
                                                           std::vector<std::uint64_t> toRemove) {
    co_await pending;
    for (const Entry& entry : rest) {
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
