#pragma once
// Writing objects to JSON: fields in declared order, enums by name, OnBeforeSerialize called first.
// Objects are taken by non-const reference because that hook may change them.
#include "engine/content/Codec.h"
#include "engine/content/WriteContext.h"

namespace engine::content {

class JsonWriter {
public:
    template <class T>
    static Json Write(T& value, WriteContext& ctx) {
        return Json(Codec<T>::Write(value, ctx));
    }

    template <class T>
    static Json Write(T& value) {
        WriteContext ctx;
        return Write(value, ctx);
    }

    // A whole object with "$type" naming its dynamic registered type, as an asset file holds it.
    template <class T>
    static Json WriteTyped(T& object, WriteContext& ctx) {
        const TypeInfo* info = nullptr;
        if constexpr (std::is_polymorphic_v<T>) {
            if (std::type_index(typeid(object)) != std::type_index(typeid(T))) {
                info = ctx.Registry().FindByType(typeid(object));
                if (!info) ctx.Fail("type " + Demangle(typeid(object).name()) + " is not registered");
            }
        }
        if (!info) info = &detail::InfoOf<T>(ctx.Registry());
        return info->Write(object, ctx, true);
    }
};

} // namespace engine::content
