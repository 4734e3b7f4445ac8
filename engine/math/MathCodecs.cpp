/*
 * Reads and writes vectors, rotations, colours and boxes as JSON. All but the box go through
 * ReadComponents, which takes an array of an accepted length or an object with named members; a
 * colour may also be a hex string, and a box is an object of two vectors. Members left out of an
 * object keep the defaults set up by the calling Read. Writing gives arrays, or an object for the
 * box, in a shape the matching Read accepts.
 */
#include "engine/math/MathCodecs.h"

#include <initializer_list>
#include <string>
#include <utility>

#include "engine/content/Codec.h"

namespace engine::content {
namespace {

// Reads the numbers of a fixed-size array (sizes lists the accepted lengths) or an object with the
// given member names; returns how many were given.
template <class N, std::size_t Count>
std::size_t ReadComponents(N (&out)[Count], const char* const (&names)[Count], std::initializer_list<std::size_t> sizes,
                           const Json& json, ReadContext& ctx) {
    if (json.is_array()) {
        bool sizeOk = false;
        for (auto size : sizes) sizeOk = sizeOk || json.size() == size;
        // An accepted size must not exceed Count, because the loop below stores one element of out
        // per number. For sizes {3, 4} the message says "3 or 4".
        if (!sizeOk) {
            std::string expected;
            for (auto size : sizes) expected += (expected.empty() ? "" : " or ") + std::to_string(size);
            ctx.Fail("expected " + expected + " numbers, got " + std::to_string(json.size()));
        }
        for (std::size_t i = 0; i < json.size(); ++i) {
            auto scope = ctx.Index(i);
            Codec<N>::Read(out[i], json[i], ctx);
        }
        return json.size();
    }
    detail::ExpectKind(json.is_object(), "an array or an object", json, ctx);
    std::size_t given = 0;
    for (auto it = json.begin(); it != json.end(); ++it) {
        auto scope = ctx.Member(it.key());
        std::size_t i = 0;
        while (i < Count && it.key() != names[i]) ++i;
        // This depends on Fail not returning: i equals Count here, and out[i] on the next line
        // would be past the end.
        if (i == Count) ctx.Fail("unknown field");
        Codec<N>::Read(out[i], it.value(), ctx);
        // For an object this is the highest index seen plus one, not a tally: {"Z": 1} alone gives
        // 3.
        given = given > i + 1 ? given : i + 1;
    }
    return given;
}

template <class N, class... V>
Json WriteNumbers(WriteContext& ctx, V... values) {
    Json array = Json::array();
    (array.push_back(Codec<N>::Write(values, ctx)), ...);
    return array;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

Color FromHex(const std::string& text, ReadContext& ctx) {
    bool ok = (text.size() == 7 || text.size() == 9) && text[0] == '#';
    // Alpha starts at 255, so the six-digit form is opaque.
    unsigned channels[4] = {0, 0, 0, 255};
    for (std::size_t i = 1; ok && i < text.size(); ++i) {
        int digit = HexDigit(text[i]);
        ok = digit >= 0;
        // Characters 1 and 2 fill channel 0, 3 and 4 channel 1, and so on. For "1A", i = 1 stores
        // 1 and i = 2 makes it 1 * 16 + 10 = 26. Without the fresh start, alpha would build on its
        // 255.
        unsigned& channel = channels[(i - 1) / 2];
        // The first digit of a pair starts the channel afresh, the second adds to it.
        if (ok) channel = (i % 2 ? 0u : channel * 16u) + static_cast<unsigned>(digit);
    }
    if (!ok) ctx.Fail("expected a colour like \"#RRGGBB\" or \"#RRGGBBAA\", got \"" + text + "\"");
    return {channels[0] / 255.f, channels[1] / 255.f, channels[2] / 255.f, channels[3] / 255.f};
}
} // namespace

void Codec<Vector2>::Read(Vector2& value, const Json& json, ReadContext& ctx) {
    float v[2] = {0.f, 0.f};
    static constexpr const char* names[2] = {"X", "Y"};
    ReadComponents(v, names, {2}, json, ctx);
    value = {v[0], v[1]};
}
Json Codec<Vector2>::Write(const Vector2& value, WriteContext& ctx) { return WriteNumbers<float>(ctx, value.X, value.Y); }

void Codec<Vector3>::Read(Vector3& value, const Json& json, ReadContext& ctx) {
    float v[3] = {0.f, 0.f, 0.f};
    static constexpr const char* names[3] = {"X", "Y", "Z"};
    ReadComponents(v, names, {3}, json, ctx);
    value = {v[0], v[1], v[2]};
}
Json Codec<Vector3>::Write(const Vector3& value, WriteContext& ctx) {
    return WriteNumbers<float>(ctx, value.X, value.Y, value.Z);
}

void Codec<Vector3Int>::Read(Vector3Int& value, const Json& json, ReadContext& ctx) {
    int v[3] = {0, 0, 0};
    static constexpr const char* names[3] = {"X", "Y", "Z"};
    ReadComponents(v, names, {3}, json, ctx);
    value = {v[0], v[1], v[2]};
}
Json Codec<Vector3Int>::Write(const Vector3Int& value, WriteContext& ctx) {
    return WriteNumbers<int>(ctx, value.X, value.Y, value.Z);
}

void Codec<Quaternion>::Read(Quaternion& value, const Json& json, ReadContext& ctx) {
    float v[4] = {0.f, 0.f, 0.f, 1.f};
    static constexpr const char* names[4] = {"X", "Y", "Z", "W"};
    std::size_t given = ReadComponents(v, names, {3, 4}, json, ctx);
    // Three numbers in an array are Euler angles, four are the components themselves. An object is
    // read as components even when W is absent, and W then stays 1.
    if (json.is_array() && given == 3) {
        value = Quaternion::Euler(v[0], v[1], v[2]);
        return;
    }
    Quaternion q{v[0], v[1], v[2], v[3]};
    // A quaternion of no length has no direction to normalise, so a squared length below 1e-12, a
    // length below about 1e-6, is refused first.
    if (Quaternion::Dot(q, q) < 1e-12f) ctx.Fail("a rotation cannot be all zeros");
    value = q.Normalized();
}
Json Codec<Quaternion>::Write(const Quaternion& value, WriteContext& ctx) {
    return WriteNumbers<float>(ctx, value.X, value.Y, value.Z, value.W);
}

void Codec<Color>::Read(Color& value, const Json& json, ReadContext& ctx) {
    if (json.is_string()) {
        value = FromHex(json.get_ref<const std::string&>(), ctx);
        return;
    }
    float v[4] = {0.f, 0.f, 0.f, 1.f};
    static constexpr const char* names[4] = {"R", "G", "B", "A"};
    // Three numbers leave alpha at 1. Nothing here limits channels to 0..1, whereas the hex form
    // cannot leave that range.
    ReadComponents(v, names, {3, 4}, json, ctx);
    value = {v[0], v[1], v[2], v[3]};
}
Json Codec<Color>::Write(const Color& value, WriteContext& ctx) {
    return WriteNumbers<float>(ctx, value.R, value.G, value.B, value.A);
}

void Codec<Bounds>::Read(Bounds& value, const Json& json, ReadContext& ctx) {
    detail::ExpectKind(json.is_object(), "an object", json, ctx);
    // Filled apart from value, which is assigned only once the whole object has been read. A
    // missing member keeps the default of Bounds.
    Bounds result;
    for (auto it = json.begin(); it != json.end(); ++it) {
        auto scope = ctx.Member(it.key());
        if (it.key() == "Center")
            Codec<Vector3>::Read(result.Center, it.value(), ctx);
        else if (it.key() == "Extents")
            Codec<Vector3>::Read(result.Extents, it.value(), ctx);
        else
            ctx.Fail("unknown field");
    }
    value = result;
}
Json Codec<Bounds>::Write(const Bounds& value, WriteContext& ctx) {
    Json json = Json::object();
    json["Center"] = Codec<Vector3>::Write(value.Center, ctx);
    // These are the half sizes, as Read expects: it sets the field directly and does not go
    // through the constructor that halves a full size.
    json["Extents"] = Codec<Vector3>::Write(value.Extents, ctx);
    return json;
}

} // namespace engine::content

TW_LEAF_CODEC(engine::Vector2);
TW_LEAF_CODEC(engine::Vector3);
TW_LEAF_CODEC(engine::Vector3Int);
TW_LEAF_CODEC(engine::Quaternion);
TW_LEAF_CODEC(engine::Color);
TW_LEAF_CODEC(engine::Bounds);
