#pragma once
// How the maths types are authored in JSON (see engine/content/Codec.h):
//   Vector2, Vector3, Vector3Int: [x, y(, z)] or {"X": .., "Y": .., "Z": ..} (missing members keep 0);
//   Quaternion: Euler degrees [x, y, z] or components [x, y, z, w] (or {"X", "Y", "Z", "W"});
//   Color: [r, g, b(, a)], {"R", "G", "B", "A"} or "#RRGGBB" / "#RRGGBBAA";
//   Bounds: {"Center": vector, "Extents": vector}.
// Written as arrays (Quaternion as its four components, so a read-back is exact). Defined in
// MathCodecs.cpp.
#include "engine/content/CodecFwd.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector3Int.h"

namespace engine::content {

template <>
struct Codec<Vector2> {
    static void Read(Vector2& value, const Json& json, ReadContext& ctx);
    static Json Write(const Vector2& value, WriteContext& ctx);
};

template <>
struct Codec<Vector3> {
    static void Read(Vector3& value, const Json& json, ReadContext& ctx);
    static Json Write(const Vector3& value, WriteContext& ctx);
};

template <>
struct Codec<Vector3Int> {
    static void Read(Vector3Int& value, const Json& json, ReadContext& ctx);
    static Json Write(const Vector3Int& value, WriteContext& ctx);
};

template <>
struct Codec<Quaternion> {
    static void Read(Quaternion& value, const Json& json, ReadContext& ctx);
    static Json Write(const Quaternion& value, WriteContext& ctx);
};

template <>
struct Codec<Color> {
    static void Read(Color& value, const Json& json, ReadContext& ctx);
    static Json Write(const Color& value, WriteContext& ctx);
};

template <>
struct Codec<Bounds> {
    static void Read(Bounds& value, const Json& json, ReadContext& ctx);
    static Json Write(const Bounds& value, WriteContext& ctx);
};

} // namespace engine::content
