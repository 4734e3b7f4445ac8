/*
 * Keeps one list of announced classes per interface, sorted by type name as entries arrive. The
 * order therefore doesn't depend on which static initialiser ran first. Readers get copies made
 * under the lock, so they can call the bind functions after it is released.
 */
#include "engine/di/ImplementationRegistry.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "engine/base/Exceptions.h"

namespace engine::di {
namespace {

struct Store {
    std::mutex Mutex;
    std::map<std::type_index, std::vector<ImplementationRegistry::Entry>> Entries;
};

// Built on first use, so registrations from any translation unit's static initialisation find it.
Store& GetStore() {
    static Store store;
    return store;
}

} // namespace

void ImplementationRegistry::Add(std::type_index interfaceType, Entry entry) {
    Store& store = GetStore();
    std::lock_guard lock(store.Mutex);
    auto& entries = store.Entries[interfaceType];
    for (const auto& existing : entries)
        if (existing.TypeName == entry.TypeName)
            throw InvalidOperationException("'" + entry.TypeName + "' is announced twice as an implementation");
    // With A and C stored, B lands before C; equal names were refused above.
    auto at = std::upper_bound(entries.begin(), entries.end(), entry,
                               [](const Entry& a, const Entry& b) { return a.TypeName < b.TypeName; });
    entries.insert(at, std::move(entry));
}

std::vector<ImplementationRegistry::Entry> ImplementationRegistry::EntriesOf(std::type_index interfaceType) {
    Store& store = GetStore();
    std::lock_guard lock(store.Mutex);
    // Looked up with find, since operator[] would add an empty list for an unknown interface.
    auto found = store.Entries.find(interfaceType);
    return found == store.Entries.end() ? std::vector<Entry>{} : found->second;
}

std::vector<std::string> ImplementationRegistry::TypeNamesOf(std::type_index interfaceType) {
    std::vector<std::string> names;
    // EntriesOf takes the lock itself; holding the non-recursive mutex here as well would
    // deadlock.
    for (const auto& entry : EntriesOf(interfaceType)) names.push_back(entry.TypeName);
    return names;
}

} // namespace engine::di
