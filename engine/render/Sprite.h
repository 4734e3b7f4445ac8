#pragma once
// A sprite as the headless renderer knows it: a name and a size in pixels, drawn as its colour (white
// by default, tinting the image that shows it) with its glyph, a short text, over it. Authored on
// its own ({"$type": "Sprite", "Name": "coin", "Size": [64, 64], "Color": [1, 0.8, 0, 1], "Glyph": "C"})
// or inside a SpriteAtlas.
#include "engine/content/Access.h"
#include "engine/content/Fields.h"
#include "engine/math/Color.h"
#include "engine/math/MathCodecs.h"
#include "engine/math/Vector2.h"

#include <string>

namespace engine {

class Sprite {
public:
    Sprite() = default;
    Sprite(std::string name, Vector2 size) : _name(std::move(name)), _size(size) {}

    const std::string& Name() const noexcept { return _name; }
    Vector2 Size() const noexcept { return _size; }
    const engine::Color& Color() const noexcept { return _color; }
    const std::string& Glyph() const noexcept { return _glyph; }

private:
    friend struct engine::content::Access;
    static void Describe(engine::content::Fields<Sprite>& f) {
        f.Field("Name", &Sprite::_name);
        f.Field("Size", &Sprite::_size);
        f.Field("Color", &Sprite::_color);
        f.Field("Glyph", &Sprite::_glyph);
    }

    std::string _name;
    Vector2 _size;
    engine::Color _color = engine::Color::White();
    std::string _glyph;
};

} // namespace engine
