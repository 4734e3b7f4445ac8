/*
 * Finds the entry that fits a component's dynamic class and injects the component through it.
 * Inject asks Find, which answers from the Resolved cache or lets Choose test the entries and then
 * remembers the result. Entries and cache share one mutex, and adding an entry empties the cache.
 */
#include "engine/di/InjectableRegistry.h"

#include <mutex>
#include <unordered_map>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/di/InjectionException.h"

namespace engine::di {
namespace {

struct Store {
    std::mutex Mutex;
    std::vector<InjectableRegistry::Entry> Entries;
    // Dynamic class -> index into Entries, or -1 for "nothing to inject"; filled on first sight.
    std::unordered_map<std::type_index, int> Resolved;
};

Store& GetStore() {
    static Store store;
    return store;
}

// True when a's class derives from b's.
bool DerivesFrom(const InjectableRegistry::Entry& a, const InjectableRegistry::Entry& b) { return b.Catches(a.Throw); }

int Choose(const Store& store, const Component& component) {
    std::vector<int> candidates;
    for (int i = 0; i < static_cast<int>(store.Entries.size()); ++i)
        if (store.Entries[i].Matches(component)) candidates.push_back(i);
    // The winner must derive from every candidate; the test against itself passes too. If B
    // derives from A and both match, A fails against B, while B passes both and is returned. Two
    // unrelated bases each fail against the other, so neither wins and the exception below names
    // them.
    for (int candidate : candidates) {
        bool mostDerived = true;
        for (int other : candidates)
            mostDerived = mostDerived && DerivesFrom(store.Entries[candidate], store.Entries[other]);
        if (mostDerived) return candidate;
    }
    if (candidates.empty()) return -1;
    std::string names;
    for (int candidate : candidates) names += (names.empty() ? "'" : ", '") + store.Entries[candidate].TypeName + "'";
    throw InjectionException("Cannot tell how to inject '" + Demangle(typeid(component).name()) +
                             "': it derives from the unrelated injectable classes " + names +
                             "; announce the class itself with TW_DI_INJECTABLE");
}

} // namespace

void InjectableRegistry::Add(Entry entry) {
    Store& store = GetStore();
    std::lock_guard lock(store.Mutex);
    for (const auto& existing : store.Entries)
        if (existing.Type == entry.Type)
            throw InvalidOperationException("'" + entry.TypeName + "' is announced twice as injectable");
    store.Entries.push_back(std::move(entry));
    // A new entry can be a closer match for a class already resolved, or the first match for one
    // stored as -1.
    store.Resolved.clear();
}

const InjectableRegistry::Entry* InjectableRegistry::Find(const Component& component) {
    Store& store = GetStore();
    std::lock_guard lock(store.Mutex);
    const std::type_index type = typeid(component);
    auto found = store.Resolved.find(type);
    // Choose tests by throwing and catching pointers, so it runs only on a cache miss. When it
    // throws, nothing is cached and the next request tries again.
    int index = found != store.Resolved.end() ? found->second : Choose(store, component);
    store.Resolved.emplace(type, index);
    return index < 0 ? nullptr : &store.Entries[index];
}

bool InjectableRegistry::Inject(Container& container, const std::shared_ptr<Component>& component) {
    if (!component) return false;
    const Entry* entry = Find(*component);
    if (!entry) return false;
    // Find has released the mutex by now, so a Construct that comes back to this registry doesn't
    // deadlock.
    entry->Inject(container, component);
    return true;
}

void InjectableRegistry::InjectHierarchy(Container& container, const GameObject& root) {
    for (const auto& component : root.GetComponentsInChildren<Component>(true)) Inject(container, component);
}

} // namespace engine::di
