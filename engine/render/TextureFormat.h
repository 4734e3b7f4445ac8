#pragma once
// Pixel layouts of the CPU pixel buffers: 8 bits per channel, rows from the bottom up.
#include <cstdint>

namespace engine {

enum class TextureFormat : std::int32_t {
    RGB24 = 3,  // red, green, blue; reads back with alpha 1
    RGBA32 = 4, // red, green, blue, alpha
};

constexpr int BytesPerPixel(TextureFormat format) { return format == TextureFormat::RGB24 ? 3 : 4; }

} // namespace engine
