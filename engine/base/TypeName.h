#pragma once
// Dotted qualified type names ("Hearthkit.UserData.Actions.LoadLocalUserDataBootAction").
//
// By default the name is the demangled C++ name with "::" turned into ".", which is right because our
// namespaces mirror the system's. A class whose looked-up name must not depend on that declares it in a
// public section with TW_TYPE_NAME(Class, "Dotted.Name"); the owner alias keeps derived classes from
// inheriting it. A type outside our control can specialise engine::TypeNameTrait<T> instead.
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

namespace engine {

// Specialise with `static constexpr std::string_view Value = "Dotted.Name";`.
template <class T>
struct TypeNameTrait;

#define TW_TYPE_NAME(Type, Name)                                   \
    static constexpr std::string_view QualifiedName = Name;        \
    using TwTypeNameOwner = Type

namespace detail {

// Demangled name with "::" as "." and anonymous namespaces left out.
std::string DottedTypeName(const std::type_info& type);
// The last dotted segment, without template arguments.
std::string SimpleNameOf(std::string_view qualifiedName);

template <class T>
concept HasTypeNameTrait = requires { std::string_view(TypeNameTrait<T>::Value); };

template <class T>
concept HasQualifiedNameMember = requires { std::string_view(T::QualifiedName); };

template <class T>
concept OwnsQualifiedName = requires { typename T::TwTypeNameOwner; } && std::is_same_v<typename T::TwTypeNameOwner, T>;

template <class T>
std::string ComputeTypeName() {
    if constexpr (HasTypeNameTrait<T>) {
        return std::string(TypeNameTrait<T>::Value);
    } else if constexpr (HasQualifiedNameMember<T>) {
        static_assert(requires { typename T::TwTypeNameOwner; },
                      "declare QualifiedName with TW_TYPE_NAME(Class, \"Name\") so derived classes do not inherit it");
        if constexpr (OwnsQualifiedName<T>)
            return std::string(T::QualifiedName);
        else
            return DottedTypeName(typeid(T));
    } else {
        return DottedTypeName(typeid(T));
    }
}

} // namespace detail

template <class T>
const std::string& TypeName() {
    using U = std::remove_cvref_t<T>;
    static const std::string name = detail::ComputeTypeName<U>();
    return name;
}

template <class T>
const std::string& SimpleTypeName() {
    using U = std::remove_cvref_t<T>;
    static const std::string name = detail::SimpleNameOf(TypeName<U>());
    return name;
}

} // namespace engine
