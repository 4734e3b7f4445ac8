#pragma once
// Loaded assets, cached by key: Load<T>(key) gives the same instance for a key until it is released.
// An asset's type is its top-level "$type", or the asked type when it has none. Shared references
// (std::shared_ptr fields holding a key) are loaded eagerly while the referring asset is read, so a
// cycle of them is a load error; lazy AssetRef fields may form cycles.
//
// Safe to use from several threads; loads are serialised.
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/content/AssetRef.h"
#include "engine/content/ContentIndex.h"
#include "engine/content/TypeRegistry.h"

namespace engine::content {

class ContentDatabase {
public:
    explicit ContentDatabase(ContentIndex index, const TypeRegistry& registry = TypeRegistry::Global());
    // Scans root for its index.
    explicit ContentDatabase(const std::filesystem::path& root, const TypeRegistry& registry = TypeRegistry::Global());
    ContentDatabase(const ContentDatabase&) = delete;
    ContentDatabase& operator=(const ContentDatabase&) = delete;

    const ContentIndex& Index() const noexcept { return _index; }
    const TypeRegistry& Registry() const noexcept { return _registry; }

    // ContentNotFound for a key that is not in the index; ContentError for content that does not
    // read or is not a T.
    // A std::shared_ptr<T>. Defined with the type models: a caller includes
    // engine/content/AssetLoading.h (the deduced type makes a call without it fail to compile).
    template <class T>
    auto Load(std::string_view key);

    // The asset typed by its "$type", else by fallback; no check that it is a fallback.
    LoadedAsset LoadAsset(std::string_view key, const TypeInfo& fallback) { return Load(key, fallback, false); }

    // The raw JSON of an asset (scenes and templates are read by their own loaders).
    Json ReadJson(std::string_view key) const;
    // The same, shared with the index's cache: parsed once.
    std::shared_ptr<const Json> Document(std::string_view key) const { return _index.Document(_index.Get(key)); }

    bool IsLoaded(std::string_view key) const;
    std::size_t LoadedCount() const;
    // Forgets the cached instance (and any parsed document); holders keep theirs. False when it was
    // not loaded.
    bool Release(std::string_view key);
    void ReleaseAll();

    // The key of a loaded asset, by identity (TypeInfo::Identity).
    std::optional<std::string> KeyOf(const void* identity) const;

private:
    // With `required`, an asset whose "$type" is not a `fallback` is refused before its fields are read.
    LoadedAsset Load(std::string_view key, const TypeInfo& fallback, bool required);

    ContentIndex _index;
    const TypeRegistry& _registry;
    mutable std::recursive_mutex _mutex;
    std::map<std::string, LoadedAsset, std::less<>> _loaded;
    std::unordered_map<const void*, std::string> _keysByIdentity;
    std::vector<std::string> _loading; // keys being read, outermost first
};

template <class T>
std::shared_ptr<T> AssetRef<T>::Load(ContentDatabase& database) const {
    return database.Load<T>(_key);
}

} // namespace engine::content
