#pragma once
// Pictures by a short logical key ("gloves_big"), resolved through the sprite mapping "Sprites".
#include <memory>
#include <string>

#include "engine/tasks/Task.h"

namespace engine {
class Sprite;
}

namespace Tumblewick::Sprites {

class ISpritesService {
public:
    virtual ~ISpritesService() = default;
    // The sprite the key maps to; the task fails, with a warning, when there is none.
    virtual engine::Task<std::shared_ptr<engine::Sprite>> GetMappedSprite(std::string spriteKey) = 0;
    // Loads and parses the mapping.
    virtual engine::Task<> LoadSprites() = 0;
};

} // namespace Tumblewick::Sprites
