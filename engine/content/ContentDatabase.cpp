/*
 * Loads assets by key and caches them, together with a map from each loaded object's identity back
 * to its key. Load takes the entry and its parsed document from the index, settles the type,
 * creates the object and lets the type read its fields, which may call Load again for referenced
 * assets. The mutex guards both maps and the stack of keys being read.
 */
#include "engine/content/ContentDatabase.h"

#include <algorithm>

#include "engine/content/Json.h"
#include "engine/content/ReadContext.h"

namespace engine::content {

ContentDatabase::ContentDatabase(ContentIndex index, const TypeRegistry& registry)
    : _index(std::move(index)), _registry(registry) {}

ContentDatabase::ContentDatabase(const std::filesystem::path& root, const TypeRegistry& registry)
    : ContentDatabase(ContentIndex::Scan(root), registry) {}

LoadedAsset ContentDatabase::Load(std::string_view key, const TypeInfo& fallback, bool required) {
    // The mutex is recursive because reading an asset's fields can come back here on the same
    // thread for another asset.
    std::lock_guard lock(_mutex);
    if (auto found = _loaded.find(key); found != _loaded.end()) return found->second;

    const ContentEntry& entry = _index.Get(key);
    // An asset enters _loaded only after its fields are read, so one still in progress is found
    // here instead. With X, A and B being read, a request for A reports "X -> A -> B -> A".
    if (std::find(_loading.begin(), _loading.end(), key) != _loading.end()) {
        std::string chain;
        for (const auto& loading : _loading) chain += loading + " -> ";
        throw ContentError(entry.RelativePath, "$", "reference cycle: " + chain + std::string(key));
    }

    const std::shared_ptr<const Json> document = _index.Document(entry);
    const Json& json = *document;
    ReadContext ctx(entry.RelativePath, this, &_registry);
    if (!json.is_object()) ctx.Fail("expected an object, got " + JsonKind(json));
    const TypeInfo* info = &fallback;
    const auto type = json.find("$type");
    if (type != json.end()) {
        auto scope = ctx.Member("$type");
        if (!type->is_string()) ctx.Fail("expected a type name, got " + JsonKind(*type));
        info = &_registry.Resolve(type->get_ref<const std::string&>(), ctx);
    }
    if (required && !info->DerivesFrom(fallback.Type()))
        ctx.Fail("asset '" + std::string(key) + "' is a " + info->SimpleName() + ", not a " + fallback.SimpleName());
    if (info->IsAbstract())
        ctx.Fail(type == json.end() ? "missing $type for " + fallback.SimpleName()
                                    : "type '" + info->SimpleName() + "' is abstract");

    // The type is settled and known to be concrete by now, so New is not reached for an abstract
    // one.
    LoadedAsset asset{info, info->New()};
    _loading.push_back(entry.Key);
    try {
        info->ReadSelf(asset.Self, json, ctx);
    } catch (...) {
        // The key must come off the stack on failure too, or a later attempt would be reported as
        // a cycle.
        _loading.pop_back();
        throw;
    }
    _loading.pop_back();
    _keysByIdentity[info->Identity(asset.Self)] = entry.Key;
    _loaded.emplace(entry.Key, asset);
    _index.ForgetDocument(entry); // the asset is what stays cached
    return asset;
}

// Takes no lock here: the index guards its document cache with a mutex of its own.
Json ContentDatabase::ReadJson(std::string_view key) const { return _index.ReadJson(key); }

bool ContentDatabase::IsLoaded(std::string_view key) const {
    std::lock_guard lock(_mutex);
    return _loaded.contains(key);
}

std::size_t ContentDatabase::LoadedCount() const {
    std::lock_guard lock(_mutex);
    return _loaded.size();
}

bool ContentDatabase::Release(std::string_view key) {
    std::lock_guard lock(_mutex);
    auto found = _loaded.find(key);
    if (found == _loaded.end()) return false;
    // The identity comes from the cached object, so this has to run before the entry is erased.
    _keysByIdentity.erase(found->second.Info->Identity(found->second.Self));
    _index.Forget(_index.Get(key));
    _loaded.erase(found);
    return true;
}

void ContentDatabase::ReleaseAll() {
    std::lock_guard lock(_mutex);
    _keysByIdentity.clear();
    _loaded.clear();
    // Cached types go as well, so later loads read the files again; the set of known keys stays as
    // scanned.
    _index.ForgetAll();
}

std::optional<std::string> ContentDatabase::KeyOf(const void* identity) const {
    std::lock_guard lock(_mutex);
    auto found = _keysByIdentity.find(identity);
    if (found == _keysByIdentity.end()) return std::nullopt;
    return found->second;
}

} // namespace engine::content
