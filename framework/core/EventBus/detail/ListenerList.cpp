/*
 * Changes the registrations by filling a fresh array and swapping it in, so a delivery still
 * walking the old one is undisturbed. Add, Remove and RemoveEntriesCore each hold _writeMutex from
 * reading _owned until Publish returns, so no change is lost between two writers. An array that is
 * replaced goes back to the spares, at once or after its ticket has passed, and NewArray hands it
 * out again. ContinueDelivery stands apart: it walks its own copy of the entries and touches the
 * list only at its end.
 */
#include "framework/core/EventBus/detail/ListenerList.h"

#include <algorithm>
#include <utility>

namespace Hearthkit::EventBus::detail {

ListenerList::ListenerList() : _owned(std::make_unique<Entries>()) {
    _current.store(_owned.get());
    _retired.reserve(MaxSpares);
    _spares.reserve(MaxSpares);
    for (std::size_t i = 0; i < ReadySpares; ++i) {
        _spares.push_back(std::make_unique<Entries>());
        _spares.back()->reserve(MinimumRoom);
    }
}

ListenerList::~ListenerList() = default;

ListenerCounts ListenerList::Count() {
    std::lock_guard lock(_writeMutex);
    ListenerCounts counts;
    for (const Entry& entry : *_owned) {
        const bool alive = entry.Alive();
        ++(alive ? counts.Live : counts.Expired);
        // A pinned listener is counted in Live as well.
        if (alive && !entry.Guard) ++counts.Pinned;
    }
    return counts;
}

std::unique_ptr<ListenerList::Entries> ListenerList::NewArray(std::size_t capacity) {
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

void ListenerList::Publish(std::unique_ptr<Entries> next) {
    // Stored before the ticket is taken: a section that starts later loads the new array, so the
    // ticket need only cover the sections already open.
    _current.store(next.get());
    std::unique_ptr<Entries> replaced = std::exchange(_owned, std::move(next));
    engine::ReadTicket ticket = engine::ReadTicket::Take(true);
    if (ticket.Empty()) {
        Recycle(std::move(replaced));
    } else {
        _retired.push_back(Retired{std::move(replaced), std::move(ticket)});
        _hasRetired.store(true);
        _retired.back().Ticket.Fence(); // a section of this list ending now either sees the mark or is seen to end
    }
    FreeRetiredLocked();
}

void ListenerList::Recycle(std::unique_ptr<Entries> array) {
    if (_spares.size() == MaxSpares) return; // freed here
    // The capacity survives clear, and NewArray picks spares by it.
    array->clear(); // lets go of the listeners' control blocks
    _spares.push_back(std::move(array));
}

void ListenerList::FreeRetiredLocked() {
    if (_retired.empty()) return;
    std::size_t kept = 0;
    // Compacts in place, keeping the order: if only the second of three has passed, the third
    // moves into slot 1 and the erase below drops slot 2.
    for (auto& retired : _retired) {
        if (retired.Ticket.Passed()) {
            Recycle(std::move(retired.Array));
        } else {
            if (&_retired[kept] != &retired) _retired[kept] = std::move(retired);
            ++kept;
        }
    }
    _retired.erase(_retired.begin() + static_cast<std::ptrdiff_t>(kept), _retired.end());
    _hasRetired.store(kept != 0);
}

void ListenerList::FreeRetired() {
    std::lock_guard lock(_writeMutex);
    FreeRetiredLocked();
}

// A listener added twice gets two entries with different ids, and one Remove takes away only the
// earlier.
void ListenerList::Add(const std::shared_ptr<void>& listener) {
    if (!listener) return;
    std::lock_guard lock(_writeMutex);
    auto next = NewArray(_owned->size() + 1);
    next->assign(_owned->begin(), _owned->end());
    next->push_back(Entry{listener, listener.get(), engine::GuardOf(listener), _nextId++});
    Publish(std::move(next));
}

void ListenerList::Remove(const void* listener) {
    if (!listener) return;
    std::lock_guard lock(_writeMutex);
    const Entries& current = *_owned;
    // The address alone is not enough: a new object can lie where an expired listener was.
    auto match = std::find_if(current.begin(), current.end(),
                              [&](const Entry& entry) { return entry.Listener == listener && entry.Alive(); });
    if (match == current.end()) return;
    // A match was found, so size is at least 1 and the subtraction cannot wrap.
    auto next = NewArray(current.size() - 1);
    next->insert(next->end(), current.begin(), match);
    next->insert(next->end(), match + 1, current.end());
    Publish(std::move(next));
}

void ListenerList::RemoveEntriesCore(const std::vector<std::uint64_t>& ids) {
    std::lock_guard lock(_writeMutex);
    const Entries& current = *_owned;
    auto next = NewArray(current.size());
    for (const Entry& entry : current)
        if (std::find(ids.begin(), ids.end(), entry.Id) == ids.end()) next->push_back(entry);
    if (next->size() == current.size()) { // all already gone
        Recycle(std::move(next));
        return;
    }
    Publish(std::move(next));
}

// A coroutine, so the entries, ids and callback are taken by value and live in its frame across
// each wait. The list is held weakly and may be gone by the end.
engine::Task<> ListenerList::ContinueDelivery(std::weak_ptr<ListenerList> self, Entries rest, Call call,
                                              engine::Task<> pending, std::vector<std::uint64_t> toRemove) {
    co_await pending;
    for (const Entry& entry : rest) {
        // Declared outside the branches, so that the read section or strong reference covering the
        // call has ended before the task is awaited.
        engine::Task<> task;
        if (entry.Guard) {
            engine::ReadSection section;
            if (entry.Guard->Released()) {
                toRemove.push_back(entry.Id);
                continue;
            }
            task = call(entry.Listener);
        } else {
            std::shared_ptr<void> listener = entry.Target.lock();
            if (!listener) {
                toRemove.push_back(entry.Id);
                continue;
            }
            task = call(listener.get());
        }
        co_await task;
    }
    if (auto list = self.lock()) list->RemoveEntries(toRemove);
}

} // namespace Hearthkit::EventBus::detail
