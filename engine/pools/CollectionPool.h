#pragma once
// The engine's shared pools of collections: Get lends an empty collection, Release takes it back
// cleared (its capacity kept, which is the point of pooling). One pool per collection type, shared
// by the whole process and safe to use from any thread.
//
// Ownership travels with the collection (std::unique_ptr), so a collection cannot be released twice
// or used after release without that being visible at the call site. Lease() wraps Get and Release in
// a scope. At most MaxPooled idle collections are kept; further ones are freed.
#include <cstddef>
#include <memory>
#include <mutex>
#include <unordered_set>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/base/OrderedMap.h"
#include "engine/pools/PooledObject.h"

namespace engine {

template <class C>
class CollectionPool {
public:
    static constexpr std::size_t MaxPooled = 128;

    static std::unique_ptr<C> Get() {
        State& state = Instance();
        {
            std::lock_guard lock(state.Mutex);
            if (!state.Idle.empty()) {
                std::unique_ptr<C> item = std::move(state.Idle.back());
                state.Idle.pop_back();
                return item;
            }
        }
        return std::make_unique<C>();
    }

    static void Release(std::unique_ptr<C> item) {
        if (!item) throw ArgumentNullException("toRelease");
        ClearCollection(*item);
        State& state = Instance();
        std::lock_guard lock(state.Mutex);
        if (state.Idle.size() < MaxPooled) state.Idle.push_back(std::move(item));
    }

    static PooledObject<C> Lease() { return PooledObject<C>(Get()); }

    // Idle collections waiting in the pool.
    static std::size_t CountInactive() {
        State& state = Instance();
        std::lock_guard lock(state.Mutex);
        return state.Idle.size();
    }

private:
    struct State {
        std::mutex Mutex;
        std::vector<std::unique_ptr<C>> Idle;
    };

    // Never destroyed, so a lease that ends during static destruction still finds its pool.
    static State& Instance() {
        static State* state = new State();
        return *state;
    }

    static void ClearCollection(C& item) {
        if constexpr (requires { item.Clear(); })
            item.Clear();
        else
            item.clear();
    }
};

template <class T>
using ListPool = CollectionPool<std::vector<T>>;

template <class K, class V>
using DictionaryPool = CollectionPool<OrderedMap<K, V>>;

template <class T>
using HashSetPool = CollectionPool<std::unordered_set<T>>;

} // namespace engine
