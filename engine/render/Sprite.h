#pragma once
// A sprite as the headless renderer knows it: a name and a size in pixels. Authored on its own
// ({"$type": "Sprite", "Name": "coin", "Size": [64, 64]}) or inside a SpriteAtlas.
#include "engine/content/Access.h"
#include "engine/content/Fields.h"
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

private:
    friend struct engine::content::Access;
    static void Describe(engine::content::Fields<Sprite>& f) {
        f.Field("Name", &Sprite::_name);
        f.Field("Size", &Sprite::_size);
    }

    std::string _name;
    Vector2 _size;
};

} // namespace engine
