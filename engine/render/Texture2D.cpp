/*
 * ReadPixels changes only the CPU pixels; Apply then snapshots them whole, so later edits stay out
 * of the uploaded data until it is called again.
 */
#include "engine/render/Texture2D.h"

#include "engine/base/Exceptions.h"
#include "engine/math/Mathf.h"
#include "engine/render/RenderTexture.h"

namespace engine {

namespace {

// Halves the longer side, rounding down: 5 x 3 goes 5, 2, 1 and gives 3 levels.
int MipLevels(int width, int height) {
    int size = width > height ? width : height;
    int levels = 1;
    while (size > 1) {
        size /= 2;
        ++levels;
    }
    return levels;
}

} // namespace

Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain)
    : _pixels(width, height, format), _mipmapCount(mipChain ? MipLevels(width, height) : 1) {}

void Texture2D::ReadPixels(Rect source, int destX, int destY) {
    const RenderTexture* active = RenderTexture::Active();
    if (!active) throw InvalidOperationException("ReadPixels needs an active render target");
    // Position and size are truncated separately: X 1.5 with width 2.5 reads columns 1 and 2.
    _pixels.CopyFrom(active->Pixels(), Mathf::TruncateToInt(source.X), Mathf::TruncateToInt(source.Y),
                     Mathf::TruncateToInt(source.Width), Mathf::TruncateToInt(source.Height), destX, destY);
}

void Texture2D::Apply() {
    _uploaded = _pixels.Data();
    ++_applyCount;
}

} // namespace engine
