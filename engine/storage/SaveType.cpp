/*
 * Words the errors met while reading a save and keeps the process-wide table of save descriptors,
 * keyed by C++ type. Descriptors are held untyped, so callers must ask with the type they
 * registered. Among different priorities the highest stands, whatever the order of arrival, and
 * one mutex guards the table.
 */
#include "engine/storage/SaveType.h"

#include "engine/log/Log.h"

namespace engine::storage {

namespace {

struct Registered {
    std::shared_ptr<const void> Descriptor;
    int Priority = 0;
};

struct Registry {
    std::mutex Mutex;
    std::unordered_map<std::type_index, Registered> Types;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

} // namespace

std::string SaveReadContext::Describe(std::string_view problem) const { return _file + ": " + Path() + ": " + std::string(problem); }

// Throws a type of its own, the one Skipped accepts, so that a caller can drop a single entry and
// go on.
void SaveReadContext::Mismatch(std::string_view expected, const Json& got) const {
    throw SaveTypeMismatch(Describe("expected " + std::string(expected) + ", got " + content::JsonKind(got)));
}

void SaveReadContext::Fail(std::string_view problem) const { throw SaveFormatError(Describe(problem)); }

void SaveReadContext::Skipped(const SaveTypeMismatch& error) const {
    Log::Warning(std::string(error.what()) + "; the entry was skipped");
}

// With priority 0 stored, a 1 replaces it and a later 0 is ignored; a second 1 throws, as nothing
// would decide between them.
void SaveTypes::RegisterErased(std::type_index type, std::shared_ptr<const void> descriptor, int priority, const std::string& name) {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.Mutex);
    auto found = registry.Types.find(type);
    if (found != registry.Types.end()) {
        if (found->second.Priority == priority)
            throw std::logic_error("Two save types of priority " + std::to_string(priority) + " are registered for " + name);
        if (found->second.Priority > priority) return;
    }
    registry.Types[type] = Registered{std::move(descriptor), priority};
}

// The pointer carries no ownership: it relies on the table's share, which a registration of higher
// priority replaces.
const void* SaveTypes::FindErased(std::type_index type) {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.Mutex);
    auto found = registry.Types.find(type);
    return found == registry.Types.end() ? nullptr : found->second.Descriptor.get();
}

std::optional<int> SaveTypes::PriorityOf(std::type_index type) {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.Mutex);
    auto found = registry.Types.find(type);
    if (found == registry.Types.end()) return std::nullopt;
    return found->second.Priority;
}

} // namespace engine::storage
