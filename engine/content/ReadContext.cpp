/*
 * Carries the file name and JSON path into every error and vets asset references. LoadAsset runs
 * CheckAssetReference against the index first, then lets the database load, then tests the loaded
 * type. Both failure helpers throw ContentError, so code after them relies on never being reached.
 */
#include "engine/content/ReadContext.h"

#include "engine/content/ContentDatabase.h"
#include "engine/content/TypeRegistry.h"

namespace engine::content {

// An explicit registry wins over the database's own; the global one is used only when both
// pointers are null.
ReadContext::ReadContext(std::string file, ContentDatabase* database, const TypeRegistry* registry)
    : _file(std::move(file)),
      _database(database),
      _registry(registry ? registry : database ? &database->Registry() : &TypeRegistry::Global()) {}

void ReadContext::Fail(std::string_view problem) const { throw ContentError(_file, Path(), std::string(problem)); }

void ReadContext::FailAt(std::string_view subPath, std::string_view problem) const {
    throw ContentError(_file, Path().append(subPath), std::string(problem));
}

LoadedAsset ReadContext::LoadAsset(std::string_view key, const TypeInfo& expected) {
    if (!_database) Fail("asset reference '" + std::string(key) + "' cannot be resolved without a content database");
    CheckAssetReference(key, expected); // before the asset's own fields are read
    LoadedAsset asset = _database->LoadAsset(key, expected);
    // Still needed after the index check, which passes assets whose declared type is empty or not
    // in the registry.
    if (!asset.Info->DerivesFrom(expected.Type()))
        Fail("asset '" + std::string(key) + "' is a " + asset.Info->SimpleName() + ", not a " + expected.SimpleName());
    return asset;
}

void ReadContext::CheckAssetReference(std::string_view key, const TypeInfo& expected) const {
    if (!_database) return;
    const ContentEntry* entry = _database->Index().Find(key);
    if (!entry) Fail("dangling reference: asset '" + std::string(key) + "' not found");
    const std::string type = _database->Index().TypeOf(*entry);
    // With no declared type there is nothing to compare, so finding the key is enough.
    if (type.empty()) return;
    const TypeInfo* info = _registry->Find(type);
    if (info && !info->DerivesFrom(expected.Type()))
        Fail("asset '" + std::string(key) + "' is a " + info->SimpleName() + ", not a " + expected.SimpleName());
}

} // namespace engine::content
