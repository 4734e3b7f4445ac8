#pragma once
// A render target as CPU pixels. One render target is active at a time (Active); ReadPixels reads
// from it. A render texture that is destroyed while active stops being active.
//
// Main thread only, like the rest of rendering.
#include "engine/render/PixelBuffer.h"

namespace engine {

class RenderTexture {
public:
    RenderTexture(int width, int height, int depth = 0, TextureFormat format = TextureFormat::RGBA32);
    ~RenderTexture();
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    int Width() const noexcept { return _pixels.Width(); }
    int Height() const noexcept { return _pixels.Height(); }
    int Depth() const noexcept { return _depth; }
    TextureFormat Format() const noexcept { return _pixels.Format(); }

    // What has been rendered into it.
    PixelBuffer& Pixels() noexcept { return _pixels; }
    const PixelBuffer& Pixels() const noexcept { return _pixels; }

    // The active render target, or null (then reads have no source in the headless back end).
    static RenderTexture* Active() noexcept;
    static void SetActive(RenderTexture* target) noexcept;

private:
    PixelBuffer _pixels;
    int _depth;
};

} // namespace engine
