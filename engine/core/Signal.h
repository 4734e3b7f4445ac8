#pragma once
// A list of callbacks with subscription tokens, for the main thread. Raise calls every handler
// registered when it starts, in registration order; a handler removed meanwhile is skipped, one
// added meanwhile waits for the next raise. Raising walks the list in place: removals during a
// raise leave a mark that is swept once the outermost raise ends.
#include "engine/log/Log.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

template <class... Args>
class Signal {
public:
    using Handler = std::function<void(Args...)>;
    using Token = std::uint64_t;

    Signal() = default;
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    Token Add(Handler handler) {
        // Each entry has its own allocation, so a handler that runs stays in place as the list grows.
        _entries.push_back(std::make_unique<Entry>(Entry{++_lastToken, std::move(handler), false}));
        ++_count;
        return _lastToken;
    }
    bool Remove(Token token) {
        for (auto it = _entries.begin(); it != _entries.end(); ++it) {
            if ((*it)->Id != token || (*it)->Removed) continue;
            Drop(it);
            return true;
        }
        return false;
    }
    void Clear() {
        for (auto it = _entries.begin(); it != _entries.end();)
            it = (*it)->Removed ? std::next(it) : Drop(it);
    }
    std::size_t Count() const { return _count; }

    // A handler's exception ends the raise and reaches the caller.
    void Raise(Args... args) const {
        Walk walk(*this);
        for (std::size_t i = 0; i < walk.Count; ++i) {
            Entry& e = *_entries[i];
            if (!e.Removed) e.Callback(args...);
        }
    }
    // Every handler runs; each exception is logged as an engine exception.
    void RaiseLogged(Args... args) const noexcept {
        Walk walk(*this);
        for (std::size_t i = 0; i < walk.Count; ++i) {
            Entry& e = *_entries[i];
            if (e.Removed) continue;
            try {
                e.Callback(args...);
            } catch (...) {
                Log::Exception(std::current_exception());
            }
        }
    }

private:
    struct Entry {
        Token Id;
        Handler Callback;
        bool Removed;
    };
    using Entries = std::vector<std::unique_ptr<Entry>>;

    // Marks the raise in progress; the last one out sweeps the removed entries.
    struct Walk {
        explicit Walk(const Signal& signal) : Owner(signal), Count(signal._entries.size()) { ++Owner._raising; }
        ~Walk() {
            if (--Owner._raising == 0 && Owner._swept) {
                auto& entries = Owner._entries;
                entries.erase(std::remove_if(entries.begin(), entries.end(), [](const auto& e) { return e->Removed; }),
                              entries.end());
                Owner._swept = false;
            }
        }
        const Signal& Owner;
        std::size_t Count;
    };

    typename Entries::iterator Drop(typename Entries::iterator it) {
        --_count;
        if (_raising == 0) return _entries.erase(it);
        // A raise is walking the list: keep the entry (and the handler that may be running) until it ends.
        (*it)->Removed = true;
        _swept = true;
        return std::next(it);
    }

    mutable Entries _entries;
    mutable std::size_t _raising = 0;
    mutable bool _swept = false;
    std::size_t _count = 0;
    Token _lastToken = 0;
};

} // namespace engine
