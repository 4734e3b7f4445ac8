#pragma once
// A vector borrowed from a per-thread pool for the length of a scope, so walks that run hooks (which
// may start walks of their own) reuse their buffers instead of allocating. Nested borrows get their
// own buffer; each goes back emptied, with its capacity.
#include <cstddef>
#include <deque>
#include <vector>

namespace engine::detail {

template <class T>
class Scratch {
public:
    Scratch() : _pool(Pool()), _index(_pool.Depth++) {
        if (_index == _pool.Buffers.size()) _pool.Buffers.emplace_back();
    }
    ~Scratch() {
        // Emptying may run destructors that borrow too; they get the next buffer up.
        _pool.Buffers[_index].clear();
        --_pool.Depth;
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

    std::vector<T>& operator*() { return _pool.Buffers[_index]; }
    std::vector<T>* operator->() { return &_pool.Buffers[_index]; }

private:
    struct State {
        std::deque<std::vector<T>> Buffers; // a deque keeps lower buffers in place as it grows
        std::size_t Depth = 0;
    };
    static State& Pool() {
        thread_local State state;
        return state;
    }

    State& _pool;
    std::size_t _index;
};

} // namespace engine::detail
