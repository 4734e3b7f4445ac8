#pragma once
// A frame drawn in memory with SDL's software renderer: a DrawList's background, triangles and
// labels (SDL2_ttf, DejaVu Sans) into a surface that the window copies to its own and that a
// screenshot writes as a PNG. Needs no display: SDL's video subsystem is not used.
#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <string>
#include <utility>

namespace engine {
class DrawList;
}

namespace Tumblewick::App::Window {

class SdlFrame {
public:
    // Throws std::runtime_error when SDL cannot make the surface or its renderer.
    SdlFrame(int width, int height);
    ~SdlFrame();
    SdlFrame(const SdlFrame&) = delete;
    SdlFrame& operator=(const SdlFrame&) = delete;

    int Width() const { return _surface->w; }
    int Height() const { return _surface->h; }
    void Resize(int width, int height);

    void Draw(const engine::DrawList& list);
    SDL_Surface* Surface() const { return _surface; }
    // The frame as PNG bytes; false with SDL's error in `why`. Encoded in memory, so that the file
    // is written by a writer that checks every step (app/OutputFile.h).
    bool EncodePng(std::string& png, std::string& why) const;

    // The font labels are drawn with; empty when none is installed (labels are then skipped).
    static const std::string& FontPath();

private:
    struct CachedText {
        SDL_Texture* Texture = nullptr;
        int Width = 0;
        int Height = 0;
        unsigned LastUsed = 0;
    };

    void Create(int width, int height);
    void Destroy();
    void DrawBackground(const engine::DrawList& list);
    void DrawText(const std::string& text, float pixelSize, const SDL_FRect& area, SDL_Color tint);
    TTF_Font* FontOfSize(int pixels);
    void EvictUnusedTexts();

    SDL_Surface* _surface = nullptr;
    SDL_Renderer* _renderer = nullptr;
    std::map<int, TTF_Font*> _fonts;
    std::map<std::pair<int, std::string>, CachedText> _texts;
    unsigned _frame = 0;
    bool _ttf = false;
};

} // namespace Tumblewick::App::Window
