#pragma once
// One frame as a rasteriser consumes it: coloured triangles and text labels in drawing order, in
// raster pixels (origin at the top-left, y down, as window surfaces are laid out), plus the rects
// a pointer can hit, topmost last. Built from the recorded scene and canvas state by SceneDrawer
// and CanvasDrawer; a window back end draws it as it is. Its vectors keep their capacity between
// frames.
#include "engine/math/Color.h"
#include "engine/render/Rect.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class Component;

// Laid out as the common 2-D geometry APIs take their vertices (position, RGBA bytes, texture
// coordinate), so a back end can hand the array over without copying.
struct ScreenVertex {
    float X = 0.f;
    float Y = 0.f;
    std::uint8_t R = 0, G = 0, B = 0, A = 255;
    float U = 0.f;
    float V = 0.f;
};

struct TextDraw {
    std::string Text; // plain text: rich-text tags removed
    Rect Area;        // raster pixels; the text is centred in it
    Color Tint;
    float PixelSize = 16.f;
};

struct HitTarget {
    Rect Area; // raster pixels
    std::weak_ptr<Component> Graphic;
};

class DrawList {
public:
    enum class Kind : std::uint8_t { Triangles, Text };
    struct Command {
        Kind Type;
        std::size_t First; // Triangles: first vertex; Text: index into Texts()
        std::size_t Count; // Triangles: vertex count (a multiple of 3)
    };

    // Empties the list for a frame of `width` x `height` raster pixels.
    void Reset(int width, int height);
    int Width() const noexcept { return _width; }
    int Height() const noexcept { return _height; }

    // The background: a solid colour, or a sky from Top (upper edge) to Horizon (lower edge).
    struct Background {
        Color Top{0.f, 0.f, 0.f, 1.f};
        Color Horizon{0.f, 0.f, 0.f, 1.f};
    };
    Background Clear;

    void AddTriangle(const ScreenVertex& a, const ScreenVertex& b, const ScreenVertex& c);
    // `count` vertices (a multiple of 3), three per triangle.
    void AddTriangles(const ScreenVertex* vertices, std::size_t count);
    // A convex polygon as a fan from its first vertex (3 or more vertices).
    void AddPolygon(const ScreenVertex* vertices, std::size_t count);
    void AddRect(Rect area, Color color);
    void AddText(const std::string& text, Rect area, Color tint, float pixelSize);
    void AddHitTarget(Rect area, const std::shared_ptr<Component>& graphic);

    const std::vector<ScreenVertex>& Vertices() const noexcept { return _vertices; }
    const std::vector<Command>& Commands() const noexcept { return _commands; }
    std::span<const TextDraw> Texts() const noexcept { return {_texts.data(), _textCount}; }
    const std::vector<HitTarget>& HitTargets() const noexcept { return _hitTargets; }
    // The topmost hit target containing the raster point, or null.
    std::shared_ptr<Component> HitAt(float x, float y) const;

    static ScreenVertex Vertex(float x, float y, Color color);

private:
    void ExtendTriangles(std::size_t added);

    int _width = 0;
    int _height = 0;
    std::vector<ScreenVertex> _vertices;
    std::vector<Command> _commands;
    std::vector<TextDraw> _texts;
    std::size_t _textCount = 0; // _texts keeps old entries for their string capacity
    std::vector<HitTarget> _hitTargets;
};

} // namespace engine
