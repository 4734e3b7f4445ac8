#pragma once
// What reading one JSON document needs: the file name and the current JSON path for errors, the type
// registry for "$type", and the content database (optional) for references to other assets.
#include <string>
#include <string_view>

#include "engine/content/ContentError.h"
#include "engine/content/JsonPath.h"
#include "engine/content/TypeInfo.h"

namespace engine::content {

class ContentDatabase;
class TypeRegistry;

class ReadContext {
public:
    // No database: references to other assets are refused. No registry: the global one.
    explicit ReadContext(std::string file = "<memory>", ContentDatabase* database = nullptr,
                         const TypeRegistry* registry = nullptr);

    const std::string& File() const noexcept { return _file; }
    std::string Path() const { return _path.ToString(); }
    bool AtRoot() const noexcept { return _path.AtRoot(); }
    ContentDatabase* Database() const noexcept { return _database; }
    const TypeRegistry& Registry() const noexcept { return *_registry; }

    [[nodiscard]] JsonPath::Scope Member(std::string_view name) { return _path.Member(name); }
    [[nodiscard]] JsonPath::Scope Index(std::size_t index) { return _path.Index(index); }
    [[nodiscard]] JsonPath::Scope Key(std::string_view key) { return _path.Key(key); }

    // Throws ContentError naming the file and the current path.
    [[noreturn]] void Fail(std::string_view problem) const;
    // The same below the current object, for checks that run after its fields were read (Validate
    // hooks): `subPath` as JsonPath writes it (".Delay", ".Items[2]"), so the error names the field,
    // "$.Settings.Delay", not its object.
    [[noreturn]] void FailAt(std::string_view subPath, std::string_view problem) const;

    // The asset under key, loaded (or taken from the cache) by the database; typed by its "$type" or,
    // without one, by `fallback`. Fails here, naming this file and path, when there is no database,
    // when the key is not in the index (a dangling reference), or when the asset is not an `expected`.
    LoadedAsset LoadAsset(std::string_view key, const TypeInfo& expected);
    // Checks a lazy reference without loading it: the key must be in the index and its declared
    // "$type", if any, must be an `expected`. Without a database nothing can be checked.
    void CheckAssetReference(std::string_view key, const TypeInfo& expected) const;

private:
    std::string _file;
    ContentDatabase* _database;
    const TypeRegistry* _registry;
    JsonPath _path;
};

} // namespace engine::content
