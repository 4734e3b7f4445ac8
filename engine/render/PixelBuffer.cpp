/*
 * Holds pixels as packed bytes and converts them to and from float colours. Single-pixel access
 * goes through Offset, which checks the coordinates and scales by the format's pixel size, while
 * ToByte handles rounding on the way in. CopyFrom checks both blocks first and then moves bytes
 * directly, so channels do not pass through floats.
 */
#include "engine/render/PixelBuffer.h"

#include <string>

#include "engine/base/Exceptions.h"
#include "engine/math/Mathf.h"

namespace engine {

namespace {

// A block may end exactly at the edge: in a buffer 4 wide, x 3 with width 1 fits and width 2 does
// not. A block of size 0 passes, even at x 4.
bool BlockInside(int x, int y, int width, int height, int bufferWidth, int bufferHeight) {
    // In 64 bits so that x + width cannot overflow.
    return x >= 0 && y >= 0 && width >= 0 && height >= 0 && std::int64_t(x) + width <= bufferWidth &&
           std::int64_t(y) + height <= bufferHeight;
}

} // namespace

PixelBuffer::PixelBuffer(int width, int height, TextureFormat format) : _width(width), _height(height), _format(format) {
    // Negative sizes must be stopped before the casts below, which would turn them into huge
    // unsigned values.
    if (width < 0) throw ArgumentOutOfRangeException("width", std::to_string(width));
    if (height < 0) throw ArgumentOutOfRangeException("height", std::to_string(height));
    _data.assign(std::size_t(width) * std::size_t(height) * std::size_t(BytesPerPixel(format)), 0);
}

std::uint8_t PixelBuffer::ToByte(float channel) {
    // Clamping first keeps the result within a byte: 0.2 becomes 51, and 1.7 becomes 255 instead
    // of overflowing.
    return static_cast<std::uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(channel) * 255.f));
}

std::size_t PixelBuffer::Offset(int x, int y) const {
    if (x < 0 || x >= _width) throw ArgumentOutOfRangeException("x", std::to_string(x));
    if (y < 0 || y >= _height) throw ArgumentOutOfRangeException("y", std::to_string(y));
    // In a buffer 4 wide with 4 bytes per pixel, (1, 2) is at (2 * 4 + 1) * 4 = 36.
    return (std::size_t(y) * std::size_t(_width) + std::size_t(x)) * std::size_t(BytesPerPixel(_format));
}

Color PixelBuffer::GetPixel(int x, int y) const {
    const std::uint8_t* p = _data.data() + Offset(x, y);
    // An RGB24 pixel has no fourth byte; p[3] would be the red of the next pixel or lie past the
    // end of the data.
    const float alpha = _format == TextureFormat::RGBA32 ? p[3] / 255.f : 1.f;
    return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, alpha};
}

void PixelBuffer::SetPixel(int x, int y, Color color) {
    std::uint8_t* p = _data.data() + Offset(x, y);
    p[0] = ToByte(color.R);
    p[1] = ToByte(color.G);
    p[2] = ToByte(color.B);
    if (_format == TextureFormat::RGBA32) p[3] = ToByte(color.A);
}

void PixelBuffer::Fill(Color color) {
    for (int y = 0; y < _height; ++y)
        for (int x = 0; x < _width; ++x) SetPixel(x, y, color);
}

void PixelBuffer::CopyFrom(const PixelBuffer& source, int fromX, int fromY, int width, int height, int toX, int toY) {
    // Both blocks are checked before the first write, so a refused copy leaves this buffer
    // unchanged.
    if (!BlockInside(fromX, fromY, width, height, source._width, source._height))
        throw ArgumentException("The block to read lies outside the source's pixels", "source");
    if (!BlockInside(toX, toY, width, height, _width, _height))
        throw ArgumentException("The block to write lies outside the destination's pixels", "destination");
    const int fromBytes = BytesPerPixel(source._format);
    const int toBytes = BytesPerPixel(_format);
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            const std::uint8_t* from = source._data.data() + source.Offset(fromX + column, fromY + row);
            std::uint8_t* to = _data.data() + Offset(toX + column, toY + row);
            to[0] = from[0];
            to[1] = from[1];
            to[2] = from[2];
            // A source without alpha counts as opaque, so 255 is written. Copying RGBA32 to RGB24
            // drops the alpha without blending it into the colour.
            if (toBytes == 4) to[3] = fromBytes == 4 ? from[3] : 255;
        }
    }
}

} // namespace engine
