#pragma once
// The type-erased description of one reflected class: its names, whether it can be created, its
// bases, and reading, writing and Ref-visiting of an instance.
//
// Objects cross the type erasure only as std::any holding a typed std::shared_ptr<Self> ("self") or
// a typed pointer to a declared base, never as void pointers: every cast is a checked upcast or a
// dynamic_cast from a declared base (multiple inheritance stays correct).
//
//   const TypeInfo& info = registry.Resolve("LoggerSettings", ctx);
//   std::shared_ptr<IFoo> foo = info.Create<IFoo>();      // must derive from IFoo
//   info.Read<IFoo>(*foo, json, ctx);                      // fields of the dynamic type
#include <any>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/content/JsonFwd.h"

namespace engine::content {

class ReadContext;
class WriteContext;
class RefVisitor;

namespace detail {
struct Walker;
} // namespace detail

class TypeInfo {
public:
    virtual ~TypeInfo() = default;
    TypeInfo(const TypeInfo&) = delete;
    TypeInfo& operator=(const TypeInfo&) = delete;

    // "Hearthkit.Logger.LoggerSettings" and "LoggerSettings" ("$type" accepts either).
    const std::string& QualifiedName() const noexcept { return _qualifiedName; }
    const std::string& SimpleName() const noexcept { return _simpleName; }
    std::type_index Type() const noexcept { return _type; }

    // Abstract or without a default constructor: cannot be created from content.
    virtual bool IsAbstract() const = 0;
    // The type itself or a base declared (directly or further up) with Fields::Base.
    virtual bool DerivesFrom(std::type_index base) const = 0;
    template <class B>
    bool IsA() const {
        return DerivesFrom(typeid(B));
    }
    // Authored field names in order, the bases' first.
    virtual std::vector<std::string> FieldNames() const = 0;

    // A new default-constructed instance as std::shared_ptr<Self> inside the std::any.
    virtual std::any New() const = 0;
    virtual void ReadSelf(const std::any& self, const Json& json, ReadContext& ctx) const = 0;
    virtual Json WriteSelf(const std::any& self, WriteContext& ctx, bool withType) const = 0;
    virtual void ForEachRefSelf(const std::any& self, const RefVisitor& visitor) const = 0;
    // The object's address, for identity comparisons only.
    virtual const void* Identity(const std::any& self) const = 0;

    // The self object as a B, or nullptr when the type does not derive from B.
    template <class B>
    std::shared_ptr<B> Cast(const std::any& self) const {
        std::any cast = CastShared(self, typeid(B));
        return cast.has_value() ? std::any_cast<std::shared_ptr<B>>(cast) : nullptr;
    }

    // A new instance seen as a B. InvalidOperationException when the type is abstract or not a B.
    template <class B>
    std::shared_ptr<B> Create() const {
        if (!IsA<B>())
            throw InvalidOperationException("Type '" + _qualifiedName + "' is not a " + Demangle(typeid(B).name()));
        return Cast<B>(New());
    }

    // Reads the fields of this type into an object given through one of its bases (or itself). The
    // object must be of this type or derived from it. "$type" members are skipped: the caller chose
    // this type from it.
    template <class B>
    void Read(B& object, const Json& json, ReadContext& ctx) const {
        ReadAs(typeid(B), std::any(&object), json, ctx);
    }
    // Defined in engine/content/Codec.h.
    template <class B>
    Json Write(B& object, WriteContext& ctx, bool withType = true) const;
    template <class B>
    void ForEachRef(B& object, const RefVisitor& visitor) const {
        ForEachRefAs(typeid(B), std::any(&object), visitor);
    }

protected:
    friend struct detail::Walker; // reads, writes and visits through a shared object's static type

    TypeInfo(std::string qualifiedName, std::type_index type);

    virtual std::any CastShared(const std::any& self, std::type_index to) const = 0;
    // object holds a B* for the base B named by `base`.
    virtual void ReadAs(std::type_index base, const std::any& object, const Json& json, ReadContext& ctx) const = 0;
    virtual Json WriteAs(std::type_index base, const std::any& object, WriteContext& ctx, bool withType) const = 0;
    virtual void ForEachRefAs(std::type_index base, const std::any& object, const RefVisitor& visitor) const = 0;

private:
    std::string _qualifiedName;
    std::string _simpleName;
    std::type_index _type;
};

// One loaded asset: its type and the object as std::shared_ptr<Self> inside the std::any.
struct LoadedAsset {
    const TypeInfo* Info = nullptr;
    std::any Self;
};

} // namespace engine::content
