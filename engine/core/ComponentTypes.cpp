/*
 * Keeps two process-wide tables keyed by std::type_index, one of component entries and one of
 * casters, and uses the casters to find what a Ref of a given type points at. One mutex guards
 * both tables, while GameObject and Transform are answered without them.
 */
#include "engine/core/ComponentTypes.h"

#include "engine/core/GameObject.h"

#include <map>
#include <mutex>

namespace engine {
namespace {
struct Tables {
    std::mutex Mutex;
    std::map<std::type_index, ComponentTypes::Entry> Entries;
    std::map<std::type_index, std::function<std::any(const std::shared_ptr<Component>&)>> Casters;
};
Tables& State() {
    static Tables tables;
    return tables;
}
} // namespace

void ComponentTypes::AddEntry(Entry entry) {
    auto& state = State();
    std::lock_guard lock(state.Mutex);
    state.Entries.insert_or_assign(entry.Type, std::move(entry));
}

void ComponentTypes::AddCaster(std::type_index type, Caster caster) {
    auto& state = State();
    std::lock_guard lock(state.Mutex);
    state.Casters.insert_or_assign(type, std::move(caster));
}

// The pointer outlives the lock because map nodes never move and nothing erases them.
const ComponentTypes::Entry* ComponentTypes::Find(std::type_index type) {
    auto& state = State();
    std::lock_guard lock(state.Mutex);
    auto it = state.Entries.find(type);
    return it == state.Entries.end() ? nullptr : &it->second;
}

std::any ComponentTypes::FindAmong(const std::vector<std::shared_ptr<Component>>& components, std::type_index type) {
    // A typed null still has a value, unlike the empty std::any returned for an unregistered type.
    if (type == typeid(GameObject)) return std::shared_ptr<GameObject>();
    if (type == typeid(Transform)) return std::shared_ptr<Transform>();
    Caster caster;
    {
        auto& state = State();
        std::lock_guard lock(state.Mutex);
        auto it = state.Casters.find(type);
        if (it == state.Casters.end()) return {};
        // Copied so that the casts below run without the lock.
        caster = it->second;
    }
    for (const auto& component : components) {
        if (!component->IsAlive()) continue;
        std::any found = caster(component);
        if (found.has_value()) return found;
    }
    return {};
}

std::any ComponentTypes::FindOn(const GameObject& go, std::type_index type) {
    if (type == typeid(GameObject)) return std::static_pointer_cast<GameObject>(std::const_pointer_cast<Object>(go.shared_from_this()));
    if (type == typeid(Transform)) return go.GetTransform();
    return FindAmong(go.Components(), type);
}

} // namespace engine
