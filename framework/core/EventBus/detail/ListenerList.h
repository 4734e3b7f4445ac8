#pragma once
// ListenerList: the registrations of one event type, held weakly, in registration order, without the
// type. EventListenerContainer<T> adds only the typed call, so a file that registers a listener of a
// new type compiles a few small functions rather than the whole container.
//
// The registrations are an immutable array replaced on every change (copy-on-write). A delivery
// walks the array that is current when it starts, inside a read section (engine/base/SharedObjects.h:
// a store on entry and on exit, no lock, no reference count), and allocates nothing while every
// listener completes at once. Writers (the bus's add and remove, and a delivery's removal of dead
// entries) serialise on the list's own mutex, publish the new array and retire the old one with a
// ticket of the sections open then; a retired array is freed once its ticket has passed, by the
// next writer or at the end of a section of this list that leaves its thread out of every section. A delivery that meets a pending listener
// copies the rest of its array and leaves the read section before it waits, so no section spans a
// suspension. A freed array is kept as a spare, emptied, for the next change to fill: listeners
// that come and go during a run (obstacles that listen while they are near) then change the
// registrations without allocating.
//
// Liveness: a listener made by engine::MakeShared (components, services) is called through its
// plain pointer once its guard says it is not released; being called inside the read section, it
// is never destroyed during its own call. Any other listener is pinned with a weak lock for its call.
#include "engine/base/Callback.h"
#include "engine/base/SharedObjects.h"
#include "engine/tasks/Task.h"
#include "framework/core/EventBus/IEventListenerContainer.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace Hearthkit::EventBus::detail {

class ListenerList {
public:
    struct Entry {
        std::weak_ptr<void> Target;      // the listener, as its IEventListener<T>; keeps its guard
        void* Listener;                  // Target's pointer
        const engine::SharedGuard* Guard; // null unless made by engine::MakeShared
        std::uint64_t Id;                // tells two registrations of one listener apart

        bool Alive() const noexcept { return Guard ? !Guard->Released() : !Target.expired(); }
    };
    using Entries = std::vector<Entry>;
    // Calls a listener that a delivery holds: the typed part of a delivery that waits.
    using Call = engine::Callback<engine::Task<>(void* listener)>;

    // Made with its first listener, usually as a scene is built: the spares are made now too, so that
    // the changes of a run find room even for a type whose listeners come only as the run goes.
    ListenerList();
    ~ListenerList();
    ListenerList(const ListenerList&) = delete;
    ListenerList& operator=(const ListenerList&) = delete;

    void Add(const std::shared_ptr<void>& listener);
    // Removes the earliest registration whose listener still exists and is that very object.
    void Remove(const void* listener);
    // Removes the entries with these ids, those still there; the others are passed over.
    void RemoveEntries(const std::vector<std::uint64_t>& ids) {
        if (!ids.empty()) RemoveEntriesCore(ids);
    }
    ListenerCounts Count();

    // Keeps the array that is current at its start from being freed while it lives, and the
    // listeners made by engine::MakeShared in it from being destroyed by another thread.
    class ReadSection {
    public:
        explicit ReadSection(ListenerList& owner) noexcept : _sweep{owner}, _entries(owner._current.load()) {}
        ReadSection(const ReadSection&) = delete;
        ReadSection& operator=(const ReadSection&) = delete;
        const Entries& Get() const noexcept { return *_entries; }

    private:
        // Destroyed after the section has ended: frees what this list retired, once this thread is
        // out of every section.
        struct Sweep {
            ListenerList& Owner;
            ~Sweep() {
                if (Owner._hasRetired.load(std::memory_order_relaxed) && !engine::InReadSection()) Owner.FreeRetired();
            }
        };
        Sweep _sweep;
        engine::ReadSection _section;
        const Entries* _entries;
    };

    // The rest of a delivery once a listener's task is pending: awaits it, then walks on, calling each
    // listener still alive through `call`, and finally drops the dead entries met on the way.
    static engine::Task<> ContinueDelivery(std::weak_ptr<ListenerList> self, Entries rest, Call call,
                                           engine::Task<> pending, std::vector<std::uint64_t> toRemove);

private:
    // Spares kept: a delivery keeps every array replaced during it until it ends, and a listener
    // may add or remove others (an obstacle that stops listening as another starts).
    static constexpr std::size_t MaxSpares = 4;
    // The least room an array is made with: types that gain listeners only as a run goes (obstacles
    // that start listening when they near) then seldom grow during it.
    static constexpr std::size_t MinimumRoom = 16;
    static constexpr std::size_t ReadySpares = MaxSpares;

    // Under _writeMutex: an empty array with room for `capacity` entries, a spare if there is one.
    std::unique_ptr<Entries> NewArray(std::size_t capacity);
    // Under _writeMutex: publishes next as the current array and retires the one it replaces.
    void Publish(std::unique_ptr<Entries> next);
    void RemoveEntriesCore(const std::vector<std::uint64_t>& ids);
    // Frees the retired arrays whose tickets have passed.
    void FreeRetired();
    void FreeRetiredLocked(); // caller holds _writeMutex
    // Under _writeMutex: keeps an array no section reads any more as a spare, or frees it.
    void Recycle(std::unique_ptr<Entries> array);

    std::atomic<const Entries*> _current{nullptr};
    std::atomic<bool> _hasRetired{false};
    std::mutex _writeMutex;
    std::unique_ptr<Entries> _owned;                // the current array; under _writeMutex
    struct Retired {
        std::unique_ptr<Entries> Array;
        engine::ReadTicket Ticket; // the sections that may still read it
    };
    std::vector<Retired> _retired;                  // replaced, maybe still read; under _writeMutex
    std::vector<std::unique_ptr<Entries>> _spares;  // emptied, kept for their room; under _writeMutex
    std::uint64_t _nextId = 1;                      // under _writeMutex
};

} // namespace Hearthkit::EventBus::detail
