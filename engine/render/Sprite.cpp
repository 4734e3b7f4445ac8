/*
 * Looks sprites up by a linear scan and hands out copies, so a caller's sprite is separate from
 * the atlas's own.
 */
#include "engine/render/Sprite.h"

#include "engine/content/Registration.h"
#include "engine/render/SpriteAtlas.h"

namespace engine {

std::shared_ptr<Sprite> SpriteAtlas::GetSprite(const std::string& name) const {
    for (const auto& sprite : _sprites)
        if (sprite.Name() == name) return std::make_shared<Sprite>(sprite);
    return nullptr;
}

} // namespace engine

TW_REGISTER_TYPE(engine::Sprite);
TW_REGISTER_TYPE(engine::SpriteAtlas);
