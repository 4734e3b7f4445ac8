#pragma once
// The codec template declared only, for a leaf type whose codec is declared beside the type and
// defined in a .cpp file (engine/math/MathCodecs.h):
//   template <>
//   struct Codec<Vector3> {
//       static void Read(Vector3& value, const Json& json, ReadContext& ctx);
//       static Json Write(const Vector3& value, WriteContext& ctx);
//   };
// and in that .cpp file, after the definitions, at namespace scope:
//   TW_LEAF_CODEC(engine::Vector3);
// which builds the write behind the field shapes there, so that files declaring fields of the type
// need no JSON library. engine/content/Codec.h has the built-in codecs and what a codec must offer.
#include "engine/content/JsonFwd.h"

namespace engine::content {

template <class V>
struct Codec;

class ReadContext;
class WriteContext;

namespace detail {
template <class V>
void LeafWriteOf(const void* value, WriteContext& ctx, Json& out);
} // namespace detail

} // namespace engine::content

#define TW_LEAF_CODEC(Type)                                                                                    \
    template void ::engine::content::detail::LeafWriteOf<Type>(const void*, ::engine::content::WriteContext&, \
                                                               ::engine::content::Json&)
