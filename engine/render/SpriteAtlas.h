#pragma once
// Sprites packed together: {"$type": "SpriteAtlas", "Sprites": [{"Name": "coin", "Size": [64, 64]}]}.
#include "engine/content/Access.h"
#include "engine/content/Fields.h"
#include "engine/render/Sprite.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class SpriteAtlas {
public:
    SpriteAtlas() = default;
    explicit SpriteAtlas(std::vector<Sprite> sprites) : _sprites(std::move(sprites)) {}

    int SpriteCount() const noexcept { return static_cast<int>(_sprites.size()); }
    // A new copy of the first sprite of that name, or null.
    std::shared_ptr<Sprite> GetSprite(const std::string& name) const;

private:
    friend struct engine::content::Access;
    static void Describe(engine::content::Fields<SpriteAtlas>& f) { f.Field("Sprites", &SpriteAtlas::_sprites); }

    std::vector<Sprite> _sprites;
};

} // namespace engine
