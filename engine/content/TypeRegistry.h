#pragma once
// The registry of reflected types that content can name in "$type", by simple class name
// ("LoggerSettings") or by qualified name ("Hearthkit.Logger.LoggerSettings"). Simple names may
// repeat across namespaces; such a name is then ambiguous in content and the qualified one is needed.
//
// Types register themselves from a .cpp file (the modules are OBJECT libraries, so that survives
// linking):   TW_REGISTER_TYPE(LoggerSettings);   or   TW_REGISTER_TYPE(LoggerSettings, "Dotted.Name");
// (the macro is in "engine/content/Registration.h").
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/content/TypeInfo.h"

namespace engine::content {

class ReadContext;

class TypeRegistry {
public:
    static TypeRegistry& Global();

    TypeRegistry() = default;
    TypeRegistry(const TypeRegistry&) = delete;
    TypeRegistry& operator=(const TypeRegistry&) = delete;

    // Registers T under engine::TypeName<T>() or the given dotted name. InvalidOperationException when
    // T or the qualified name is registered already. Defined in "engine/content/detail/Model.h".
    // Cold: they run once, from static initialisers, and the linker keeps cold code together, so
    // starting the program touches a few pages of them instead of one per registering file.
    template <class T>
    [[gnu::cold]] const TypeInfo& Register();
    template <class T>
    [[gnu::cold]] const TypeInfo& Register(std::string qualifiedName);
    const TypeInfo& Add(std::unique_ptr<TypeInfo> info);

    // Every type a "$type" text can mean: a dotted text is a qualified name, else a simple one.
    std::vector<const TypeInfo*> FindByName(std::string_view name) const;
    // The one type of that name, or nullptr when there is none or more than one.
    const TypeInfo* Find(std::string_view name) const;
    // Like Find, but fails through ctx with "unknown type 'X'" or "type 'X' is ambiguous (...)".
    const TypeInfo& Resolve(std::string_view name, const ReadContext& ctx) const;

    const TypeInfo* FindByType(std::type_index type) const;
    template <class T>
    const TypeInfo* FindByType() const {
        return FindByType(typeid(T));
    }

    // Sorted by qualified name.
    std::vector<const TypeInfo*> All() const;
    template <class B>
    std::vector<const TypeInfo*> DerivedFrom() const {
        std::vector<const TypeInfo*> result;
        for (const TypeInfo* info : All())
            if (info->DerivesFrom(typeid(B))) result.push_back(info);
        return result;
    }

private:
    mutable std::mutex _mutex;
    std::vector<std::unique_ptr<TypeInfo>> _types;
    std::unordered_map<std::type_index, const TypeInfo*> _byType;
    std::map<std::string, const TypeInfo*, std::less<>> _byQualifiedName;
    std::multimap<std::string, const TypeInfo*, std::less<>> _bySimpleName;
};

} // namespace engine::content
