#pragma once
// The CPU pixels of a texture or render target: width x height pixels of one TextureFormat, stored
// row by row from the bottom row up. Colours are stored as 8-bit channels (clamped to 0..1, rounded to
// the nearest step); RGB24 reads back with alpha 1.
#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/TextureFormat.h"

namespace engine {

class PixelBuffer {
public:
    // ArgumentOutOfRangeException for a negative size.
    PixelBuffer(int width, int height, TextureFormat format);

    int Width() const noexcept { return _width; }
    int Height() const noexcept { return _height; }
    TextureFormat Format() const noexcept { return _format; }

    // ArgumentOutOfRangeException outside the buffer.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color color);
    void Fill(Color color);

    // Copies the width x height block at (fromX, fromY) of `source` to (toX, toY) here, converting
    // the format. ArgumentException, with nothing copied, when the block leaves either buffer.
    void CopyFrom(const PixelBuffer& source, int fromX, int fromY, int width, int height, int toX, int toY);

    const std::vector<std::uint8_t>& Data() const noexcept { return _data; }

    static std::uint8_t ToByte(float channel);

private:
    std::size_t Offset(int x, int y) const;

    int _width;
    int _height;
    TextureFormat _format;
    std::vector<std::uint8_t> _data;
};

} // namespace engine
