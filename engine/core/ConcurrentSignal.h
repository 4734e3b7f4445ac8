#pragma once
// A list of callbacks with subscription tokens, like Signal, whose handlers may be added and removed
// from any thread; raising stays on the main thread (any one thread at a time).
//
// Copy on write: adding or removing makes a new list under a lock and publishes it; a raise takes
// the list of the moment under the same lock and walks it without the lock. So a raise calls every
// handler registered when it starts, in registration order; a handler removed meanwhile (by itself,
// by another handler or by another thread) is skipped when its turn comes, one added meanwhile
// waits for the next raise. A removal cannot stop a call that has already begun on the raising
// thread: such a call finishes.
//
// The price is one new list on every add and remove, so lists that the main thread changes often
// (buttons, input) keep Signal; this one serves handler lists that other threads may change.
#include "engine/log/Log.h"

#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class ConcurrentSignal {
public:
    using Handler = std::function<void(Args...)>;
    using Token = std::uint64_t;

    ConcurrentSignal() = default;
    ConcurrentSignal(const ConcurrentSignal&) = delete;
    ConcurrentSignal& operator=(const ConcurrentSignal&) = delete;

    Token Add(Handler handler) {
        std::lock_guard lock(_mutex);
        auto entry = std::make_shared<Entry>(++_lastToken, std::move(handler));
        auto list = std::make_shared<List>();
        list->reserve(_list->size() + 1);
        *list = *_list;
        list->push_back(std::move(entry));
        _list = std::move(list);
        return _lastToken;
    }
    bool Remove(Token token) {
        std::lock_guard lock(_mutex);
        for (std::size_t i = 0; i < _list->size(); ++i) {
            const auto& entry = (*_list)[i];
            if (entry->Id != token) continue;
            // A raise that holds the old list skips the entry from now on.
            entry->Removed.store(true, std::memory_order_release);
            auto list = std::make_shared<List>();
            list->reserve(_list->size() - 1);
            list->insert(list->end(), _list->begin(), _list->begin() + static_cast<std::ptrdiff_t>(i));
            list->insert(list->end(), _list->begin() + static_cast<std::ptrdiff_t>(i) + 1, _list->end());
            _list = std::move(list);
            return true;
        }
        return false;
    }
    void Clear() {
        std::lock_guard lock(_mutex);
        for (const auto& entry : *_list) entry->Removed.store(true, std::memory_order_release);
        _list = std::make_shared<const List>();
    }
    std::size_t Count() const { return Current()->size(); }

    // A handler's exception ends the raise and reaches the caller.
    void Raise(Args... args) const {
        const auto list = Current();
        for (const auto& entry : *list)
            if (!entry->Removed.load(std::memory_order_acquire)) entry->Callback(args...);
    }
    // Every handler runs; each exception is logged as an engine exception.
    void RaiseLogged(Args... args) const noexcept {
        const auto list = Current();
        for (const auto& entry : *list) {
            if (entry->Removed.load(std::memory_order_acquire)) continue;
            try {
                entry->Callback(args...);
            } catch (...) {
                Log::Exception(std::current_exception());
            }
        }
    }

private:
    struct Entry {
        Entry(Token id, Handler callback) : Id(id), Callback(std::move(callback)) {}
        const Token Id;
        const Handler Callback; // never changed once published, so read without the lock
        std::atomic<bool> Removed{false};
    };
    // Shared by the raises that walk it; a running handler's entry lives as long as its raise.
    using List = std::vector<std::shared_ptr<Entry>>;

    std::shared_ptr<const List> Current() const {
        std::lock_guard lock(_mutex);
        return _list;
    }

    mutable std::mutex _mutex;
    std::shared_ptr<const List> _list = std::make_shared<const List>();
    Token _lastToken = 0;
};

} // namespace engine
