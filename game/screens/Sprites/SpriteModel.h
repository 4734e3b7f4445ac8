#pragma once
#include <string>

namespace Tumblewick::Sprites {

// One line of the sprite mapping: a plain sprite's address, or a sprite's name inside an atlas.
struct SpriteModel {
    // Empty for a plain sprite.
    std::string SpriteAtlasKey;
    std::string SpriteKey;

    friend bool operator==(const SpriteModel&, const SpriteModel&) = default;
};

} // namespace Tumblewick::Sprites
