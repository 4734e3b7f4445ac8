#pragma once
// How each field type is read from and written to JSON. Codec<V> has
//   static void Read(V& value, const Json& json, ReadContext& ctx);   // fail through ctx.Fail
//   static Json Write(V& value, WriteContext& ctx);                    // or (const V&, ...)
//   static void Visit(V& value, const RefVisitor& visitor);            // optional: Refs inside
// Built in: bool, integers (range-checked), float and double, std::string, enums (by name or
// number), reflected records (by value), std::vector, std::optional (null = none),
// engine::OrderedMap<std::string, V> (a JSON object), std::shared_ptr<T> (an inline object with
// "$type", an asset key text, or null), AssetRef<T> and Ref<T> (texts, null = none). These walk the
// field shapes of engine/content/detail/Model.h (engine/content/Model.cpp).
// Other leaf types (maths vectors, ...) add an explicit specialisation of engine::content::Codec
// (see engine/content/CodecFwd.h).
#include <concepts>
#include <string>

#include "engine/content/Json.h"
#include "engine/content/ReadContext.h"
#include "engine/content/WriteContext.h"
#include "engine/content/detail/Model.h"

namespace engine::content {

template <class V>
concept HasCodec = requires(V& value, const Json& json, ReadContext& read, WriteContext& write) {
    Codec<V>::Read(value, json, read);
    { Codec<V>::Write(value, write) } -> std::convertible_to<Json>;
};

namespace detail {

inline void ExpectKind(bool ok, const char* expected, const Json& json, const ReadContext& ctx) {
    if (!ok) ctx.Fail(std::string("expected ") + expected + ", got " + JsonKind(json));
}

template <class V>
void VisitRefs(V& value, const RefVisitor& visitor) {
    if constexpr (requires { Codec<V>::Visit(value, visitor); }) Codec<V>::Visit(value, visitor);
}

template <class V>
void LeafWriteOf(const void* value, WriteContext& ctx, Json& out) {
    out = Codec<V>::Write(*static_cast<V*>(const_cast<void*>(value)), ctx);
}

} // namespace detail

template <class V>
    requires(detail::BuiltInShape<V>())
struct Codec<V> {
    static void Read(V& value, const Json& json, ReadContext& ctx) { detail::ReadValue(detail::ShapeOf<V>, &value, json, ctx); }
    static Json Write(V& value, WriteContext& ctx) { return detail::WriteValue(detail::ShapeOf<V>, &value, ctx); }
    // Plain values and texts; a record's OnBeforeSerialize needs it mutable.
    static Json Write(const V& value, WriteContext& ctx)
        requires(!Reflected<V>)
    {
        return detail::WriteValue(detail::ShapeOf<V>, const_cast<V*>(&value), ctx);
    }
    static void Visit(V& value, const RefVisitor& visitor) {
        if constexpr (detail::ShapeOf<V>.MayHoldRefs) detail::VisitValue(detail::ShapeOf<V>, &value, visitor);
    }
};

template <class B>
Json TypeInfo::Write(B& object, WriteContext& ctx, bool withType) const {
    return WriteAs(typeid(B), std::any(&object), ctx, withType);
}

} // namespace engine::content
