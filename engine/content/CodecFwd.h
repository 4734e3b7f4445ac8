#pragma once
// The codec template declared only, for a leaf type whose codec is declared beside the type and
// defined in a .cpp file (engine/math/MathCodecs.h):
//   template <>
//   struct Codec<Vector3> {
//       static void Read(Vector3& value, const Json& json, ReadContext& ctx);
//       static Json Write(const Vector3& value, WriteContext& ctx);
//   };
// engine/content/Codec.h has the built-in codecs and what a codec must offer.
#include "engine/content/JsonFwd.h"

namespace engine::content {

template <class V>
struct Codec;

class ReadContext;
class WriteContext;

} // namespace engine::content
