#pragma once
// Resolves logical sprite keys through the mapping text asset "Sprites", loaded once when the
// application's container starts. Each line is "key,sprite address" or "key,sprite name,atlas
// address"; the sprites and atlases are loaded on demand through the asset catalog, by content key
// (an address is never a file path), and stay cached there.
//
// Every lookup that finds no sprite fails its task after a warning: "Missing mapped sprite " and the
// key when the mapping has no line for it (also before the mapping is parsed), " Missing sprite "
// and the address when the catalog holds no sprite there, " Missing sprite " and "atlas[name]" when
// it holds no atlas there or the atlas has no sprite of that name. A load the catalog itself fails
// ends the task with the catalog's error.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/di/IInitializable.h"
#include "engine/di/Types.h"
#include "game/screens/Sprites/ISpritesService.h"
#include "game/screens/Sprites/SpriteModel.h"

namespace Hearthkit::AssetCatalog {
class IAssetCatalogService;
}

namespace Tumblewick::Sprites {

class SpritesService final : public ISpritesService, public engine::di::IInitializable, public std::enable_shared_from_this<SpritesService> {
public:
    using SpriteModels = std::unordered_map<std::string, SpriteModel>;
    using Interfaces = engine::di::Types<ISpritesService, engine::di::IInitializable>;
    using Inject = engine::di::Deps<Hearthkit::AssetCatalog::IAssetCatalogService>;
    explicit SpritesService(std::shared_ptr<Hearthkit::AssetCatalog::IAssetCatalogService> assetCatalogService);

    engine::Task<std::shared_ptr<engine::Sprite>> GetMappedSprite(std::string spriteKey) override;
    engine::Task<> LoadSprites() override;
    void Initialize() override;

    // The mapping of a text: lines cut at "\n", "\r" or "\r\n" (a CR LF pair leaves an empty line
    // between them), columns at ","; nothing trimmed. Two columns map key to a sprite address, three
    // to a sprite name in an atlas (an empty atlas makes it a plain sprite); an empty key, a key
    // already mapped and any other column count are skipped.
    static SpriteModels ParseSpriteModels(std::string_view spriteMappingContent);

    static constexpr const char* SpriteMappingAssetName = "Sprites";

private:
    static engine::Task<> LoadSpritesAsync(std::shared_ptr<SpritesService> self);
    static engine::Task<std::shared_ptr<engine::Sprite>> GetSprite(std::shared_ptr<SpritesService> self, std::string spriteKey);
    static engine::Task<std::shared_ptr<engine::Sprite>> GetSpriteFromSpriteAtlas(std::shared_ptr<SpritesService> self,
                                                                                std::string spriteAtlasKey, std::string spriteKey);
    // No sprite to fall back on: the lookup fails with the warning's text.
    [[noreturn]] static void FailWithoutSprite(const std::string& warning);

    std::shared_ptr<Hearthkit::AssetCatalog::IAssetCatalogService> _assetCatalogService;
    SpriteModels _spriteModels;
};

} // namespace Tumblewick::Sprites
