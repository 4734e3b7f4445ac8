/*
 * Picks the registry for a write and reports failures with the current JSON path.
 */
#include "engine/content/WriteContext.h"

#include "engine/content/ContentDatabase.h"
#include "engine/content/TypeRegistry.h"

namespace engine::content {

// An explicit registry wins, then the database's, then the global one, so _registry is never null.
WriteContext::WriteContext(const ContentDatabase* database, const TypeRegistry* registry)
    : _database(database),
      _registry(registry ? registry : database ? &database->Registry() : &TypeRegistry::Global()) {}

void WriteContext::Fail(std::string_view problem) const { throw ContentError("<write>", Path(), std::string(problem)); }

// Without a database no object has a key.
std::optional<std::string> WriteContext::KeyOf(const void* identity) const {
    return _database ? _database->KeyOf(identity) : std::nullopt;
}

} // namespace engine::content
