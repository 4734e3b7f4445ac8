#pragma once
// Everything for authored data: reflection (Fields, Describe), the type registry and its
// registration macro, JSON reading and writing, asset references and the content database.
#include "engine/content/AssetRef.h"
#include "engine/content/ContentDatabase.h"
#include "engine/content/ContentError.h"
#include "engine/content/ContentIndex.h"
#include "engine/content/EnumNames.h"
#include "engine/content/Fields.h"
#include "engine/content/JsonReader.h"
#include "engine/content/JsonWriter.h"
#include "engine/content/Ref.h"
#include "engine/content/TypeRegistry.h"
#include "engine/content/detail/Model.h"

#define TW_CONTENT_CONCAT_INNER(a, b) a##b
#define TW_CONTENT_CONCAT(a, b) TW_CONTENT_CONCAT_INNER(a, b)

// In one .cpp file, at namespace scope: TW_REGISTER_TYPE(Type); or TW_REGISTER_TYPE(Type, "Dotted.Name");
#define TW_REGISTER_TYPE(Type, ...)                                                                          \
    [[maybe_unused]] static const ::engine::content::TypeInfo& TW_CONTENT_CONCAT(twRegisteredType_, __COUNTER__) = \
        ::engine::content::TypeRegistry::Global().Register<Type>(__VA_ARGS__)
