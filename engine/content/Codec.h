#pragma once
// How each field type is read from and written to JSON. Codec<V> has
//   static void Read(V& value, const Json& json, ReadContext& ctx);   // fail through ctx.Fail
//   static Json Write(V& value, WriteContext& ctx);                    // or (const V&, ...)
//   static void Visit(V& value, const RefVisitor& visitor);            // optional: Refs inside
// Built in: bool, integers (range-checked), float and double, std::string, enums (by name or
// number), reflected records (by value), std::vector, std::optional (null = none),
// engine::OrderedMap<std::string, V> (a JSON object), std::shared_ptr<T> (an inline object with
// "$type", an asset key text, or null), AssetRef<T> and Ref<T> (texts, null = none).
// Other leaf types (maths vectors, ...) add an explicit specialisation of engine::content::Codec.
#include <charconv>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/base/OrderedMap.h"
#include "engine/base/TypeName.h"
#include "engine/content/Access.h"
#include "engine/content/AssetRef.h"
#include "engine/content/EnumNames.h"
#include "engine/content/Json.h"
#include "engine/content/ReadContext.h"
#include "engine/content/Ref.h"
#include "engine/content/TypeRegistry.h"
#include "engine/content/WriteContext.h"

namespace engine::content {

template <class V>
struct Codec;

template <class V>
concept HasCodec = requires(V& value, const Json& json, ReadContext& read, WriteContext& write) {
    Codec<V>::Read(value, json, read);
    { Codec<V>::Write(value, write) } -> std::convertible_to<Json>;
};

namespace detail {

template <class T>
class Model;
// The registered description of T, or one made for it when T is not registered.
template <class T>
const TypeInfo& InfoOf(const TypeRegistry& registry);

template <class V>
void VisitRefs(V& value, const RefVisitor& visitor) {
    if constexpr (requires { Codec<V>::Visit(value, visitor); }) Codec<V>::Visit(value, visitor);
}

template <class T>
const void* IdentityOf(const T& object) {
    if constexpr (std::is_polymorphic_v<T>)
        return dynamic_cast<const void*>(&object);
    else
        return &object;
}

inline void ExpectKind(bool ok, const char* expected, const Json& json, const ReadContext& ctx) {
    if (!ok) ctx.Fail(std::string("expected ") + expected + ", got " + JsonKind(json));
}

} // namespace detail

template <>
struct Codec<bool> {
    static void Read(bool& value, const Json& json, ReadContext& ctx) {
        detail::ExpectKind(json.is_boolean(), "a boolean", json, ctx);
        value = json.get<bool>();
    }
    static Json Write(bool value, WriteContext&) { return Json(value); }
};

template <class V>
    requires(std::is_integral_v<V> && !std::is_same_v<V, bool>)
struct Codec<V> {
    static void Read(V& value, const Json& json, ReadContext& ctx) {
        if (json.is_number_unsigned()) {
            Assign(value, json.get<std::uint64_t>(), json, ctx);
        } else if (json.is_number_integer()) {
            Assign(value, json.get<std::int64_t>(), json, ctx);
        } else if (json.is_number_float()) {
            const double number = json.get<double>();
            // Integral floats (3.0) are accepted; 2^53 keeps the conversion exact.
            if (!(std::trunc(number) == number && std::fabs(number) < 9007199254740992.0))
                ctx.Fail("expected an integer, got " + json.dump());
            Assign(value, static_cast<std::int64_t>(number), json, ctx);
        } else {
            detail::ExpectKind(false, "an integer", json, ctx);
        }
    }
    static Json Write(V value, WriteContext&) { return Json(value); }

private:
    template <class N>
    static void Assign(V& value, N number, const Json& json, const ReadContext& ctx) {
        if (!std::in_range<V>(number)) ctx.Fail("value " + json.dump() + " is out of range");
        value = static_cast<V>(number);
    }
};

template <class V>
    requires std::is_floating_point_v<V>
struct Codec<V> {
    static void Read(V& value, const Json& json, ReadContext& ctx) {
        detail::ExpectKind(json.is_number(), "a number", json, ctx);
        const double number = json.get<double>();
        if (std::fabs(number) > double(std::numeric_limits<V>::max())) ctx.Fail("value " + json.dump() + " is out of range");
        value = static_cast<V>(number);
    }
    static Json Write(V value, WriteContext& ctx) {
        if (!std::isfinite(value)) ctx.Fail("cannot write a number that is not finite");
        if constexpr (std::is_same_v<V, float>) {
            // The shortest text that reads back as this float, so 0.1f is written as 0.1.
            char text[32];
            auto [end, error] = std::to_chars(text, text + sizeof text, value);
            (void)error;
            return Json(std::strtod(std::string(text, end).c_str(), nullptr));
        } else {
            return Json(static_cast<double>(value));
        }
    }
};

template <>
struct Codec<std::string> {
    static void Read(std::string& value, const Json& json, ReadContext& ctx) {
        detail::ExpectKind(json.is_string(), "a text", json, ctx);
        value = json.get<std::string>();
    }
    static Json Write(const std::string& value, WriteContext&) { return Json(value); }
};

template <class E>
    requires std::is_enum_v<E>
struct Codec<E> {
    using Underlying = std::underlying_type_t<E>;

    static void Read(E& value, const Json& json, ReadContext& ctx) {
        if (json.is_string()) {
            if constexpr (NamedEnum<E>) {
                if (auto parsed = DescribeEnum(E{}).Parse(json.get_ref<const std::string&>())) {
                    value = *parsed;
                    return;
                }
            }
            ctx.Fail("unknown value " + json.dump() + " of " + SimpleTypeName<E>());
        }
        if (json.is_number()) {
            Underlying number{};
            Codec<Underlying>::Read(number, json, ctx);
            if constexpr (NamedEnum<E>) {
                if (!DescribeEnum(E{}).NameOf(static_cast<E>(number)))
                    ctx.Fail("value " + json.dump() + " names no member of " + SimpleTypeName<E>());
            }
            value = static_cast<E>(number);
            return;
        }
        detail::ExpectKind(false, "a name or a number", json, ctx);
    }
    static Json Write(E value, WriteContext&) {
        if constexpr (NamedEnum<E>) {
            if (const std::string* name = DescribeEnum(E{}).NameOf(value)) return Json(*name);
        }
        return Json(static_cast<Underlying>(value));
    }
};

template <class V>
struct Codec<std::vector<V>> {
    static void Read(std::vector<V>& value, const Json& json, ReadContext& ctx) {
        detail::ExpectKind(json.is_array(), "an array", json, ctx);
        std::vector<V> items;
        items.reserve(json.size());
        for (std::size_t i = 0; i < json.size(); ++i) {
            auto scope = ctx.Index(i);
            V item{};
            Codec<V>::Read(item, json[i], ctx);
            items.push_back(std::move(item));
        }
        value = std::move(items);
    }
    static Json Write(std::vector<V>& value, WriteContext& ctx) {
        Json array = Json::array();
        for (std::size_t i = 0; i < value.size(); ++i) {
            auto scope = ctx.Index(i);
            if constexpr (std::is_same_v<V, bool>) {
                array.push_back(Json(bool(value[i])));
            } else {
                array.push_back(Codec<V>::Write(value[i], ctx));
            }
        }
        return array;
    }
    static void Visit(std::vector<V>& value, const RefVisitor& visitor) {
        if constexpr (!std::is_same_v<V, bool>)
            for (auto& item : value) detail::VisitRefs(item, visitor);
    }
};

template <class V>
struct Codec<std::optional<V>> {
    static void Read(std::optional<V>& value, const Json& json, ReadContext& ctx) {
        if (json.is_null()) {
            value.reset();
            return;
        }
        V item{};
        Codec<V>::Read(item, json, ctx);
        value = std::move(item);
    }
    static Json Write(std::optional<V>& value, WriteContext& ctx) {
        return value ? Json(Codec<V>::Write(*value, ctx)) : Json(nullptr);
    }
    static void Visit(std::optional<V>& value, const RefVisitor& visitor) {
        if (value) detail::VisitRefs(*value, visitor);
    }
};

template <class V, class H, class E>
struct Codec<OrderedMap<std::string, V, H, E>> {
    using Map = OrderedMap<std::string, V, H, E>;
    static void Read(Map& value, const Json& json, ReadContext& ctx) {
        detail::ExpectKind(json.is_object(), "an object", json, ctx);
        Map items;
        for (auto it = json.begin(); it != json.end(); ++it) {
            auto scope = ctx.Key(it.key());
            V item{};
            Codec<V>::Read(item, it.value(), ctx);
            items.Set(it.key(), std::move(item));
        }
        value = std::move(items);
    }
    static Json Write(Map& value, WriteContext& ctx) {
        Json object = Json::object();
        for (auto& [key, item] : value) {
            auto scope = ctx.Key(key);
            object[key] = Codec<V>::Write(item, ctx);
        }
        return object;
    }
    static void Visit(Map& value, const RefVisitor& visitor) {
        for (auto& entry : value) detail::VisitRefs(entry.second, visitor);
    }
};

namespace detail {
// Defined in detail/Model.h. Free functions rather than out-of-line members of the constrained
// partial specialisation below, which clang does not match to their declarations.
template <class V>
void ReadReflected(V& value, const Json& json, ReadContext& ctx);
template <class V>
Json WriteReflected(V& value, WriteContext& ctx);
template <class V>
void VisitReflected(V& value, const RefVisitor& visitor);
} // namespace detail

// Reflected records by value: a JSON object of their fields.
template <class V>
    requires Reflected<V>
struct Codec<V> {
    static void Read(V& value, const Json& json, ReadContext& ctx) { detail::ReadReflected(value, json, ctx); }
    static Json Write(V& value, WriteContext& ctx) { return detail::WriteReflected(value, ctx); }
    static void Visit(V& value, const RefVisitor& visitor) { detail::VisitReflected(value, visitor); }
};

// Owned or shared objects: an inline object whose "$type" names the dynamic type (the field's type
// when absent), an asset key (the shared, cached asset), or null.
template <class T>
struct Codec<std::shared_ptr<T>> {
    static_assert(std::is_class_v<T>, "shared_ptr fields hold reflected classes");

    static void Read(std::shared_ptr<T>& value, const Json& json, ReadContext& ctx) {
        const TypeInfo& expected = detail::InfoOf<T>(ctx.Registry());
        if (json.is_null()) {
            value.reset();
            return;
        }
        if (json.is_string()) {
            const auto& key = json.get_ref<const std::string&>();
            if (key.empty()) {
                value.reset();
                return;
            }
            LoadedAsset asset = ctx.LoadAsset(key, expected);
            value = asset.Info->template Cast<T>(asset.Self);
            return;
        }
        detail::ExpectKind(json.is_object(), "an object, an asset key or null", json, ctx);
        const TypeInfo* info = &expected;
        const auto type = json.find("$type");
        if (type != json.end()) {
            auto scope = ctx.Member("$type");
            detail::ExpectKind(type->is_string(), "a type name", *type, ctx);
            info = &ctx.Registry().Resolve(type->template get_ref<const std::string&>(), ctx);
        }
        if (!info->DerivesFrom(typeid(T)))
            ctx.Fail("type '" + info->SimpleName() + "' is not a " + expected.SimpleName());
        if (info->IsAbstract())
            ctx.Fail(type == json.end() ? "missing $type for " + expected.SimpleName()
                                        : "type '" + info->SimpleName() + "' is abstract");
        std::any self = info->New();
        info->ReadSelf(self, json, ctx);
        value = info->template Cast<T>(self);
    }

    static Json Write(std::shared_ptr<T>& value, WriteContext& ctx) {
        if (!value) return Json(nullptr);
        if (auto key = ctx.KeyOf(detail::IdentityOf(*value))) return Json(*key);
        return DynamicInfo(*value, ctx.Registry(), &ctx).Write(*value, ctx, true);
    }

    static void Visit(std::shared_ptr<T>& value, const RefVisitor& visitor) {
        if (!value) return; // the object's TypeInfo enters it once
        DynamicInfo(*value, TypeRegistry::Global(), nullptr).ForEachRef(*value, visitor);
    }

private:
    static const TypeInfo& DynamicInfo(T& object, const TypeRegistry& registry, const WriteContext* ctx) {
        if constexpr (std::is_polymorphic_v<T>) {
            const std::type_index dynamicType = typeid(object);
            if (dynamicType != std::type_index(typeid(T))) {
                const TypeInfo* info = registry.FindByType(dynamicType);
                if (!info && &registry != &TypeRegistry::Global()) info = TypeRegistry::Global().FindByType(dynamicType);
                if (!info) {
                    const std::string problem = "type " + Demangle(dynamicType.name()) + " is not registered";
                    if (ctx) ctx->Fail(problem);
                    throw InvalidOperationException(problem);
                }
                return *info;
            }
        }
        return detail::InfoOf<T>(registry);
    }
};

template <class T>
struct Codec<AssetRef<T>> {
    static void Read(AssetRef<T>& value, const Json& json, ReadContext& ctx) {
        if (json.is_null()) {
            value = AssetRef<T>();
            return;
        }
        detail::ExpectKind(json.is_string(), "an asset key", json, ctx);
        const auto& key = json.get_ref<const std::string&>();
        if (!key.empty()) ctx.CheckAssetReference(key, detail::InfoOf<T>(ctx.Registry()));
        value = AssetRef<T>(key);
    }
    static Json Write(const AssetRef<T>& value, WriteContext&) {
        return value.IsSet() ? Json(value.Key()) : Json(nullptr);
    }
};

template <class T>
struct Codec<Ref<T>> {
    static void Read(Ref<T>& value, const Json& json, ReadContext& ctx) {
        if (json.is_null()) {
            value = Ref<T>();
            return;
        }
        detail::ExpectKind(json.is_string(), "an object path", json, ctx);
        value = Ref<T>(json.get<std::string>());
    }
    static Json Write(const Ref<T>& value, WriteContext&) { return value.IsSet() ? Json(value.Path()) : Json(nullptr); }
    static void Visit(Ref<T>& value, const RefVisitor& visitor) { visitor(value); }
};

} // namespace engine::content
