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
    for (const Entry& entry : *_owned) ++(entry.Target.expired() ? counts.Expired : counts.Live);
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
    _current.store(next.get());
    _retired.push_back(std::exchange(_owned, std::move(next)));
    _hasRetired.store(true);
    FreeRetiredLocked();
}

void ListenerList::FreeRetiredLocked() {
    if (_readers.load() != 0) return; // the last reader to leave frees them
    _hasRetired.store(false);
    for (auto& retired : _retired) {
        if (_spares.size() == MaxSpares) break;
        retired->clear(); // lets go of the listeners' control blocks
        _spares.push_back(std::move(retired));
    }
    _retired.clear();
}

void ListenerList::FreeRetired() {
    std::lock_guard lock(_writeMutex);
    FreeRetiredLocked();
}

void ListenerList::Add(const std::shared_ptr<void>& listener) {
    if (!listener) return;
    std::lock_guard lock(_writeMutex);
    auto next = NewArray(_owned->size() + 1);
    next->assign(_owned->begin(), _owned->end());
    next->push_back(Entry{listener, _nextId++});
    Publish(std::move(next));
}

void ListenerList::Remove(const void* listener) {
    if (!listener) return;
    std::lock_guard lock(_writeMutex);
    const Entries& current = *_owned;
    auto match = std::find_if(current.begin(), current.end(), [&](const Entry& entry) {
        auto target = entry.Target.lock();
        return target && target.get() == listener;
    });
    if (match == current.end()) return;
    auto next = NewArray(current.size() - 1);
    next->insert(next->end(), current.begin(), match);
    next->insert(next->end(), match + 1, current.end());
    Publish(std::move(next));
}

void ListenerList::RemoveEntries(const std::vector<std::uint64_t>& ids) {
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

engine::Task<> ListenerList::ContinueDelivery(std::weak_ptr<ListenerList> self, Entries rest, Call call,
                                              engine::Task<> pending, std::vector<std::uint64_t> toRemove) {
    co_await pending;
    for (const Entry& entry : rest) {
        std::shared_ptr<void> listener = entry.Target.lock();
        if (!listener) {
            toRemove.push_back(entry.Id);
            continue;
        }
        engine::Task<> task = call(listener.get());
        listener.reset();
        co_await task;
    }
    if (auto list = self.lock()) list->RemoveEntries(toRemove);
}

} // namespace Hearthkit::EventBus::detail
