#pragma once
// A texture as CPU pixels plus the copy last uploaded with Apply (what the GPU would sample). The
// headless back end records the upload; a window back end will send it to the GPU.
#include <cstdint>
#include <vector>

#include "engine/render/PixelBuffer.h"
#include "engine/render/Rect.h"

namespace engine {

class Texture2D {
public:
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipChain = true);

    int Width() const noexcept { return _pixels.Width(); }
    int Height() const noexcept { return _pixels.Height(); }
    TextureFormat Format() const noexcept { return _pixels.Format(); }
    // 1 without a mipmap chain, else one level per halving down to 1 x 1.
    int MipmapCount() const noexcept { return _mipmapCount; }

    Color GetPixel(int x, int y) const { return _pixels.GetPixel(x, y); }
    void SetPixel(int x, int y, Color color) { _pixels.SetPixel(x, y, color); }
    const PixelBuffer& Pixels() const noexcept { return _pixels; }

    // Copies the `source` block of the active render target (coordinates truncated to whole pixels)
    // to (destX, destY) here. InvalidOperationException when no render target is active;
    // ArgumentException, with nothing copied, when the block leaves the target or this texture.
    void ReadPixels(Rect source, int destX, int destY);

    // Uploads the CPU pixels.
    void Apply();
    int ApplyCount() const noexcept { return _applyCount; }
    const std::vector<std::uint8_t>& UploadedData() const noexcept { return _uploaded; }

private:
    PixelBuffer _pixels;
    int _mipmapCount;
    int _applyCount = 0;
    std::vector<std::uint8_t> _uploaded;
};

} // namespace engine
