#pragma once
// What writing objects to JSON needs: the registry for "$type" names, and the content database
// (optional) so that an object loaded as an asset is written as its key instead of inline.
#include <optional>
#include <string>
#include <string_view>

#include "engine/content/ContentError.h"
#include "engine/content/JsonPath.h"

namespace engine::content {

class ContentDatabase;
class TypeRegistry;

class WriteContext {
public:
    explicit WriteContext(const ContentDatabase* database = nullptr, const TypeRegistry* registry = nullptr);

    const ContentDatabase* Database() const noexcept { return _database; }
    const TypeRegistry& Registry() const noexcept { return *_registry; }
    std::string Path() const { return _path.ToString(); }

    [[nodiscard]] JsonPath::Scope Member(std::string_view name) { return _path.Member(name); }
    [[nodiscard]] JsonPath::Scope Index(std::size_t index) { return _path.Index(index); }
    [[nodiscard]] JsonPath::Scope Key(std::string_view key) { return _path.Key(key); }

    [[noreturn]] void Fail(std::string_view problem) const;

    // The asset key of a loaded asset, by identity (TypeInfo::Identity), or nothing.
    std::optional<std::string> KeyOf(const void* identity) const;

private:
    const ContentDatabase* _database;
    const TypeRegistry* _registry;
    JsonPath _path;
};

} // namespace engine::content
