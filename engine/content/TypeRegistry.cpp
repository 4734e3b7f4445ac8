/*
 * Owns the type descriptions and indexes them by C++ type, qualified name and simple name. Add
 * fills the indexes under the lock that the lookups also take. The pointers handed out last as
 * long as the registry, since nothing is removed from it. Find and Resolve share FindByName and
 * differ in how they treat no match or several.
 */
#include "engine/content/TypeRegistry.h"

#include <algorithm>

#include "engine/base/Exceptions.h"
#include "engine/content/ReadContext.h"

namespace engine::content {

// Built on the first call, so static initialisers can register in whatever order the files start
// up.
TypeRegistry& TypeRegistry::Global() {
    static TypeRegistry registry;
    return registry;
}

// Both duplicate checks come before the first insertion, so a refused type leaves the registry
// unchanged.
const TypeInfo& TypeRegistry::Add(std::unique_ptr<TypeInfo> info) {
    if (!info) throw ArgumentNullException("info");
    std::lock_guard lock(_mutex);
    if (auto found = _byType.find(info->Type()); found != _byType.end())
        throw InvalidOperationException("Type '" + info->QualifiedName() + "' is registered already as '" +
                                        found->second->QualifiedName() + "'");
    if (_byQualifiedName.contains(info->QualifiedName()))
        throw InvalidOperationException("Type name '" + info->QualifiedName() + "' is registered already");
    // Taken before the move below empties info; the indexes hold this plain pointer.
    const TypeInfo* added = info.get();
    _types.push_back(std::move(info));
    _byType.emplace(added->Type(), added);
    _byQualifiedName.emplace(added->QualifiedName(), added);
    _bySimpleName.emplace(added->SimpleName(), added);
    return *added;
}

std::vector<const TypeInfo*> TypeRegistry::FindByName(std::string_view name) const {
    std::lock_guard lock(_mutex);
    std::vector<const TypeInfo*> result;
    if (name.find('.') != std::string_view::npos) {
        if (auto found = _byQualifiedName.find(name); found != _byQualifiedName.end()) result.push_back(found->second);
        return result;
    }
    auto [first, last] = _bySimpleName.equal_range(name);
    for (auto it = first; it != last; ++it) result.push_back(it->second);
    // Equal simple names come out in registration order, which may vary between builds; sorting
    // keeps the candidates in Resolve's message stable.
    std::sort(result.begin(), result.end(),
              [](const TypeInfo* a, const TypeInfo* b) { return a->QualifiedName() < b->QualifiedName(); });
    return result;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    // FindByName locks the mutex itself; holding it here as well would lock it twice.
    auto found = FindByName(name);
    return found.size() == 1 ? found.front() : nullptr;
}

const TypeInfo& TypeRegistry::Resolve(std::string_view name, const ReadContext& ctx) const {
    auto found = FindByName(name);
    if (found.empty()) ctx.Fail("unknown type '" + std::string(name) + "'");
    if (found.size() > 1) {
        std::string candidates;
        for (const TypeInfo* info : found) candidates += (candidates.empty() ? "" : ", ") + info->QualifiedName();
        ctx.Fail("type '" + std::string(name) + "' is ambiguous (" + candidates + "): use the qualified name");
    }
    return *found.front();
}

const TypeInfo* TypeRegistry::FindByType(std::type_index type) const {
    std::lock_guard lock(_mutex);
    auto found = _byType.find(type);
    return found == _byType.end() ? nullptr : found->second;
}

std::vector<const TypeInfo*> TypeRegistry::All() const {
    std::lock_guard lock(_mutex);
    std::vector<const TypeInfo*> result;
    result.reserve(_byQualifiedName.size());
    // The map is ordered by qualified name, so no sort is needed.
    for (const auto& [name, info] : _byQualifiedName) result.push_back(info);
    return result;
}

} // namespace engine::content
