#pragma once
// A list of callbacks with subscription tokens, for the main thread. Raise calls every handler
// registered when it starts, in registration order; a handler removed meanwhile is skipped, one
// added meanwhile waits for the next raise.
#include "engine/log/Log.h"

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

    Token Add(Handler handler) {
        auto entry = std::make_shared<Entry>(Entry{++_lastToken, std::move(handler), false});
        _entries.push_back(entry);
        return entry->Id;
    }
    bool Remove(Token token) {
        for (auto it = _entries.begin(); it != _entries.end(); ++it) {
            if ((*it)->Id == token) {
                (*it)->Removed = true;
                _entries.erase(it);
                return true;
            }
        }
        return false;
    }
    void Clear() {
        for (auto& e : _entries) e->Removed = true;
        _entries.clear();
    }
    std::size_t Count() const { return _entries.size(); }

    // A handler's exception ends the raise and reaches the caller.
    void Raise(Args... args) const {
        auto snapshot = _entries;
        for (auto& e : snapshot)
            if (!e->Removed) e->Callback(args...);
    }
    // Every handler runs; each exception is logged as an engine exception.
    void RaiseLogged(Args... args) const noexcept {
        auto snapshot = _entries;
        for (auto& e : snapshot) {
            if (e->Removed) continue;
            try {
                e->Callback(args...);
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
    std::vector<std::shared_ptr<Entry>> _entries;
    Token _lastToken = 0;
};

} // namespace engine
