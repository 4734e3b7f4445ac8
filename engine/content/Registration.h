#pragma once
// Registering a reflected type for "$type", in one .cpp file at namespace scope:
//   TW_REGISTER_TYPE(Type);   or   TW_REGISTER_TYPE(Type, "Dotted.Name");
// This builds the type's model (its fields' shapes, without the JSON library), so only registration
// and reading files include it; headers declare their fields with engine/content/Fields.h alone.
#include "engine/content/TypeRegistry.h"
#include "engine/content/detail/Model.h"

#define TW_CONTENT_CONCAT_INNER(a, b) a##b
#define TW_CONTENT_CONCAT(a, b) TW_CONTENT_CONCAT_INNER(a, b)

#define TW_REGISTER_TYPE(Type, ...)                                                                          \
    [[maybe_unused]] static const ::engine::content::TypeInfo& TW_CONTENT_CONCAT(twRegisteredType_, __COUNTER__) = \
        ::engine::content::TypeRegistry::Global().Register<Type>(__VA_ARGS__)
