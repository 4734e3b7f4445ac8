/*
 * Turns a DrawList into pixels in an in-memory surface. Draw fills the background straight into
 * the surface, replays the commands in order through a renderer that targets the same surface,
 * then drops label textures that have gone unused. Fonts are cached by size and outlive a resize,
 * while label textures belong to the renderer and are made again after one. The frame counter
 * links drawing to eviction.
 */
#include "app/window/SdlFrame.h"

#include "engine/log/Log.h"
#include "engine/render/DrawList.h"
#include "engine/render/PixelBuffer.h"

#include <SDL_image.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <filesystem>
#include <stdexcept>

namespace Tumblewick::App::Window {
namespace {

// DrawList vertices are laid out as SDL_Vertex, so triangles go to SDL without a copy.
static_assert(sizeof(engine::ScreenVertex) == sizeof(SDL_Vertex));
static_assert(offsetof(engine::ScreenVertex, X) == offsetof(SDL_Vertex, position));
static_assert(offsetof(engine::ScreenVertex, R) == offsetof(SDL_Vertex, color));
static_assert(offsetof(engine::ScreenVertex, U) == offsetof(SDL_Vertex, tex_coord));

// Text textures not drawn for this many frames are freed.
constexpr unsigned TextLifetimeFrames = 120;

SDL_Color ToSdl(engine::Color color) {
    using engine::PixelBuffer;
    return {PixelBuffer::ToByte(color.R), PixelBuffer::ToByte(color.G), PixelBuffer::ToByte(color.B), PixelBuffer::ToByte(color.A)};
}

} // namespace

// The search runs once, on the first call, so a font installed later is not seen until the next
// start.
const std::string& SdlFrame::FontPath() {
    static const std::string path = [] {
        for (const char* candidate : {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/dejavu/DejaVuSans.ttf"})
            if (std::filesystem::exists(candidate)) return std::string(candidate);
        return std::string();
    }();
    return path;
}

SdlFrame::SdlFrame(int width, int height) {
    _ttf = TTF_WasInit() > 0 || TTF_Init() == 0;
    if (!_ttf) engine::Log::Warning(std::string("SDL_ttf could not start, labels are not drawn: ") + TTF_GetError());
    else if (FontPath().empty()) engine::Log::Warning("No DejaVu Sans font installed (fonts-dejavu-core), labels are not drawn");
    Create(width, height);
}

SdlFrame::~SdlFrame() {
    // The fonts are closed while SDL_ttf is still running, because TTF_CloseFont must not follow
    // TTF_Quit.
    Destroy();
    for (auto& [size, font] : _fonts) TTF_CloseFont(font);
    if (_ttf) TTF_Quit();
}

void SdlFrame::Create(int width, int height) {
    _surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_XRGB8888);
    if (!_surface) throw std::runtime_error(std::string("cannot make a frame surface: ") + SDL_GetError());
    _renderer = SDL_CreateSoftwareRenderer(_surface);
    if (!_renderer) {
        SDL_FreeSurface(_surface);
        _surface = nullptr;
        throw std::runtime_error(std::string("cannot make the software renderer: ") + SDL_GetError());
    }
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
}

void SdlFrame::Destroy() {
    // Textures go before the renderer, which would free them itself and leave the cached pointers
    // dangling, and the renderer goes before the surface it draws into. The null pointers make a
    // second call harmless.
    for (auto& [key, text] : _texts) SDL_DestroyTexture(text.Texture);
    _texts.clear();
    if (_renderer) SDL_DestroyRenderer(_renderer);
    if (_surface) SDL_FreeSurface(_surface);
    _renderer = nullptr;
    _surface = nullptr;
}

void SdlFrame::Resize(int width, int height) {
    if (width == Width() && height == Height()) return;
    Destroy(); // the text textures belong to the renderer
    Create(width, height);
}

// SDL_FillRect bypasses the renderer's queue, so pending commands are flushed first; otherwise
// they could land on top of the new background.
void SdlFrame::DrawBackground(const engine::DrawList& list) {
    // Row by row: a solid fill per row is far cheaper than a shaded full-screen quad in software.
    SDL_RenderFlush(_renderer);
    const int height = Height();
    for (int y = 0; y < height; ++y) {
        // Runs from 0 at the top row to 1 at the bottom: with 5 rows, y = 2 gives 2 / 4 = 0.5. A
        // single row takes 0, which avoids dividing by zero.
        const float t = height > 1 ? static_cast<float>(y) / static_cast<float>(height - 1) : 0.f;
        const SDL_Color c = ToSdl(engine::Color::Lerp(list.Clear.Top, list.Clear.Horizon, t));
        const SDL_Rect row{0, y, Width(), 1};
        SDL_FillRect(_surface, &row, SDL_MapRGB(_surface->format, c.r, c.g, c.b));
    }
}

void SdlFrame::Draw(const engine::DrawList& list) {
    ++_frame;
    DrawBackground(list);
    const auto* vertices = reinterpret_cast<const SDL_Vertex*>(list.Vertices().data());
    for (const auto& command : list.Commands()) {
        if (command.Type == engine::DrawList::Kind::Triangles) {
            // First is a vertex offset here but an index into Texts() in the other branch. Without
            // an index array, SDL takes the vertices in threes.
            SDL_RenderGeometry(_renderer, nullptr, vertices + command.First, static_cast<int>(command.Count), nullptr, 0);
        } else {
            const engine::TextDraw& text = list.Texts()[command.First];
            const SDL_FRect area{text.Area.X, text.Area.Y, text.Area.Width, text.Area.Height};
            DrawText(text.Text, text.PixelSize, area, ToSdl(text.Tint));
        }
    }
    // The renderer may batch commands, so this puts their pixels into the surface before Surface()
    // or EncodePng is used.
    SDL_RenderFlush(_renderer);
    EvictUnusedTexts();
}

TTF_Font* SdlFrame::FontOfSize(int pixels) {
    if (!_ttf || FontPath().empty()) return nullptr;
    auto it = _fonts.find(pixels);
    if (it != _fonts.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(FontPath().c_str(), pixels);
    if (!font) engine::Log::Warning(std::string("Cannot open the label font: ") + TTF_GetError());
    // A failed open is cached as null too, so the warning comes once per size, not on each draw.
    _fonts.emplace(pixels, font);
    return font;
}

// Renders a label once and reuses its texture in later frames. A size of 17 gives lround(8.5) = 9
// and so 18, while 16.8 gives 8 and so 16.
void SdlFrame::DrawText(const std::string& text, float pixelSize, const SDL_FRect& area, SDL_Color tint) {
    // Sizes in steps of two pixels keep the number of open fonts small.
    const int pixels = static_cast<int>(std::lround(pixelSize / 2.f)) * 2;
    const auto key = std::make_pair(pixels, text);
    auto it = _texts.find(key);
    if (it == _texts.end()) {
        TTF_Font* font = FontOfSize(pixels);
        if (!font) return;
        // Rendered in white so that the modulation below can give it any tint; the cache key
        // therefore needs no colour.
        SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
        if (!rendered) return;
        CachedText cached{SDL_CreateTextureFromSurface(_renderer, rendered), rendered->w, rendered->h, _frame};
        SDL_FreeSurface(rendered);
        if (!cached.Texture) return;
        SDL_SetTextureBlendMode(cached.Texture, SDL_BLENDMODE_BLEND);
        it = _texts.emplace(key, cached).first;
    }
    CachedText& cached = it->second;
    cached.LastUsed = _frame;
    SDL_SetTextureColorMod(cached.Texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(cached.Texture, tint.a);
    const float w = static_cast<float>(cached.Width);
    const float h = static_cast<float>(cached.Height);
    // Centres the label unscaled: one 60 wide in an area at x = 100 with width 200 starts at 100 +
    // 70 = 170. A larger label sticks out equally on both sides.
    const SDL_FRect target{area.x + (area.w - w) * 0.5f, area.y + (area.h - h) * 0.5f, w, h};
    SDL_RenderCopyF(_renderer, cached.Texture, nullptr, &target);
}

void SdlFrame::EvictUnusedTexts() {
    for (auto it = _texts.begin(); it != _texts.end();) {
        // A label last drawn in frame 10 survives frame 130 and is freed in frame 131. The
        // unsigned difference stays right when the counter wraps.
        if (_frame - it->second.LastUsed > TextLifetimeFrames) {
            SDL_DestroyTexture(it->second.Texture);
            it = _texts.erase(it);
        } else {
            ++it;
        }
    }
}

namespace {
// An SDL stream that appends what is written to a string.
std::string& Sink(SDL_RWops* stream) { return *static_cast<std::string*>(stream->hidden.unknown.data1); }
Sint64 SinkSize(SDL_RWops* stream) { return static_cast<Sint64>(Sink(stream).size()); }
Sint64 SinkSeek(SDL_RWops* stream, Sint64, int) { return SinkSize(stream); } // append only
size_t SinkRead(SDL_RWops*, void*, size_t, size_t) { return 0; }
size_t SinkWrite(SDL_RWops* stream, const void* bytes, size_t size, size_t count) {
    Sink(stream).append(static_cast<const char*>(bytes), size * count);
    return count;
}
int SinkClose(SDL_RWops* stream) {
    SDL_FreeRW(stream);
    return 0;
}
} // namespace

bool SdlFrame::EncodePng(std::string& png, std::string& why) const {
    png.clear();
    SDL_RWops* stream = SDL_AllocRW();
    if (!stream) {
        why = SDL_GetError();
        return false;
    }
    stream->size = SinkSize;
    stream->seek = SinkSeek;
    stream->read = SinkRead;
    stream->write = SinkWrite;
    stream->close = SinkClose;
    stream->type = SDL_RWOPS_UNKNOWN;
    stream->hidden.unknown.data1 = &png;
    // The final 1 hands the stream to SDL_image, which closes it through SinkClose, so it must not
    // be freed here. After a failure png may hold partial output.
    const bool encoded = IMG_SavePNG_RW(_surface, stream, 1) == 0;
    if (!encoded) why = IMG_GetError();
    return encoded;
}

} // namespace Tumblewick::App::Window
