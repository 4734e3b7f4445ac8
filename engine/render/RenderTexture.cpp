/*
 * Keeps the active target as a plain pointer that owns nothing, so the destructor must clear it
 * before the pixels go away.
 */
#include "engine/render/RenderTexture.h"

namespace engine {

namespace {
RenderTexture* s_active = nullptr;
}

RenderTexture::RenderTexture(int width, int height, int depth, TextureFormat format)
    : _pixels(width, height, format), _depth(depth) {}

RenderTexture::~RenderTexture() {
    if (s_active == this) s_active = nullptr;
}

RenderTexture* RenderTexture::Active() noexcept { return s_active; }

void RenderTexture::SetActive(RenderTexture* target) noexcept { s_active = target; }

} // namespace engine
