/*
 * Gathers a frame's triangles, labels and hit rects between one Reset and the next. Shape methods
 * append vertices and then call ExtendTriangles, which lengthens the last command or opens a new
 * one. A label adds its own command and so ends the run of triangles, which keeps the commands in
 * call order. Hit rects sit in a separate list that HitAt searches without looking at the
 * commands.
 */
#include "engine/render/DrawList.h"

#include "engine/core/Component.h"
#include "engine/render/PixelBuffer.h"

namespace engine {

// Clear is not touched, so the background carries over until a caller sets it.
void DrawList::Reset(int width, int height) {
    _width = width;
    _height = height;
    _vertices.clear();
    _commands.clear();
    // Entries of _texts from this count on are leftovers, which Texts() leaves out and AddText
    // overwrites.
    _textCount = 0;
    _hitTargets.clear();
}

ScreenVertex DrawList::Vertex(float x, float y, Color color) {
    ScreenVertex v;
    v.X = x;
    v.Y = y;
    v.R = PixelBuffer::ToByte(color.R);
    v.G = PixelBuffer::ToByte(color.G);
    v.B = PixelBuffer::ToByte(color.B);
    v.A = PixelBuffer::ToByte(color.A);
    return v;
}

// Call this after the vertices are appended, since the start is counted back from the end. If a
// triangle follows 6 vertices and a label, the size is 9 and the new command has First 6 and Count
// 3.
void DrawList::ExtendTriangles(std::size_t added) {
    if (!_commands.empty() && _commands.back().Type == Kind::Triangles) {
        _commands.back().Count += added;
        return;
    }
    _commands.push_back({Kind::Triangles, _vertices.size() - added, added});
}

void DrawList::AddTriangle(const ScreenVertex& a, const ScreenVertex& b, const ScreenVertex& c) {
    _vertices.push_back(a);
    _vertices.push_back(b);
    _vertices.push_back(c);
    ExtendTriangles(3);
}

void DrawList::AddTriangles(const ScreenVertex* vertices, std::size_t count) {
    // Without this, an empty call after a label would open a command with no vertices.
    if (count == 0) return;
    _vertices.insert(_vertices.end(), vertices, vertices + count);
    ExtendTriangles(count);
}

void DrawList::AddPolygon(const ScreenVertex* vertices, std::size_t count) {
    if (count < 3) return;
    // Four corners give triangles 0,1,2 and 0,2,3, which is (4 - 2) * 3 = 6 vertices.
    for (std::size_t i = 1; i + 1 < count; ++i) {
        _vertices.push_back(vertices[0]);
        _vertices.push_back(vertices[i]);
        _vertices.push_back(vertices[i + 1]);
    }
    ExtendTriangles((count - 2) * 3);
}

void DrawList::AddRect(Rect area, Color color) {
    const ScreenVertex corners[4] = {Vertex(area.XMin(), area.YMin(), color), Vertex(area.XMax(), area.YMin(), color),
                                     Vertex(area.XMax(), area.YMax(), color), Vertex(area.XMin(), area.YMax(), color)};
    AddPolygon(corners, 4);
}

void DrawList::AddText(const std::string& text, Rect area, Color tint, float pixelSize) {
    // Grows only when every stored entry is already used in this frame.
    if (_textCount == _texts.size()) _texts.emplace_back();
    TextDraw& draw = _texts[_textCount];
    draw.Text.assign(text);
    draw.Area = area;
    draw.Tint = tint;
    draw.PixelSize = pixelSize;
    _commands.push_back({Kind::Text, _textCount, 1});
    ++_textCount;
}

void DrawList::AddHitTarget(Rect area, const std::shared_ptr<Component>& graphic) { _hitTargets.push_back({area, graphic}); }

std::shared_ptr<Component> DrawList::HitAt(float x, float y) const {
    // Later targets lie on top, so the search runs backwards. If the topmost match has lost its
    // graphic, the result is null, and targets beneath it are not tried.
    for (auto it = _hitTargets.rbegin(); it != _hitTargets.rend(); ++it)
        if (it->Area.Contains({x, y})) return it->Graphic.lock();
    return nullptr;
}

} // namespace engine
