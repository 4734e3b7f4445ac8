/*
 * Loads a comma-separated text asset into a table from logical key to sprite address, then serves
 * lookups by loading the sprite directly or out of its atlas. Initialize starts the load without
 * waiting, so a key asked for before the table is filled fails like an unknown one. The coroutines
 * take the service as a shared_ptr, which keeps it alive while an asset loads.
 */
#include "game/screens/Sprites/SpritesService.h"

#include "engine/base/Exceptions.h"
#include "engine/content/TextAsset.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "framework/core/Logger/HKLogger.h"
#include "framework/services/AssetCatalog/IAssetCatalogService.h"

namespace Tumblewick::Sprites {

using Hearthkit::Logger::HKLogger;
using SpriteTask = engine::Task<std::shared_ptr<engine::Sprite>>;

namespace {

// Empty parts are kept: "a,b," gives "a", "b" and "", and empty text gives one empty part, so the
// result has at least one element. The parts are views into text and must not outlive it.
std::vector<std::string_view> Split(std::string_view text, std::string_view separators) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        // The end test comes first, so text[i] is not read past the end and the last part is still
        // added.
        if (i == text.size() || separators.find(text[i]) != std::string_view::npos) {
            parts.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

} // namespace

SpritesService::SpritesService(std::shared_ptr<Hearthkit::AssetCatalog::IAssetCatalogService> assetCatalogService)
    : _assetCatalogService(std::move(assetCatalogService)) {}

void SpritesService::Initialize() { engine::Forget(LoadSprites()); }

engine::Task<> SpritesService::LoadSprites() { return LoadSpritesAsync(shared_from_this()); }

engine::Task<> SpritesService::LoadSpritesAsync(std::shared_ptr<SpritesService> self) {
    auto loading = self->_assetCatalogService->LoadAssetAsync<engine::TextAsset>(std::string(SpriteMappingAssetName));
    std::shared_ptr<engine::TextAsset> mapping = co_await loading;
    if (!mapping) {
        HKLogger::Warning("Cannot load SpriteMapping file");
        co_return;
    }
    // The table is replaced in one step after parsing; a mapping that comes back null leaves the
    // earlier table in place.
    self->_spriteModels = ParseSpriteModels(mapping->Text());
}

SpritesService::SpriteModels SpritesService::ParseSpriteModels(std::string_view spriteMappingContent) {
    SpriteModels models;
    // Each of "\r" and "\n" ends a line, so "\r\n" leaves an empty line between them.
    for (std::string_view line : Split(spriteMappingContent, "\r\n")) {
        const auto columns = Split(line, ",");
        // The first line for a key wins. Lines with an empty key, and those without exactly two or
        // three columns, are skipped.
        if (columns[0].empty() || models.contains(std::string(columns[0]))) continue;
        // The columns are key, sprite, then an optional atlas: "hat,hat_01,ui" maps "hat" to
        // sprite "hat_01" in atlas "ui". Spaces are not trimmed.
        if (columns.size() == 2) models.emplace(std::string(columns[0]), SpriteModel{std::string(), std::string(columns[1])});
        else if (columns.size() == 3)
            models.emplace(std::string(columns[0]), SpriteModel{std::string(columns[2]), std::string(columns[1])});
    }
    return models;
}

engine::Task<std::shared_ptr<engine::Sprite>> SpritesService::GetMappedSprite(std::string spriteKey) {
    auto found = _spriteModels.find(spriteKey);
    if (found == _spriteModels.end()) {
        // FailWithoutSprite always throws, so the end iterator is not dereferenced below. Catching
        // it here delivers the failure through the task, as the coroutines do.
        try {
            FailWithoutSprite("Missing mapped sprite " + spriteKey);
        } catch (...) {
            return SpriteTask::FromException(std::current_exception());
        }
    }
    const SpriteModel& model = found->second;
    // The strings are copied into by-value coroutine parameters, so a reload that replaces the
    // table during the wait does not affect this lookup.
    if (model.SpriteAtlasKey.empty()) return GetSprite(shared_from_this(), model.SpriteKey);
    return GetSpriteFromSpriteAtlas(shared_from_this(), model.SpriteAtlasKey, model.SpriteKey);
}

SpriteTask SpritesService::GetSprite(std::shared_ptr<SpritesService> self, std::string spriteKey) {
    auto loading = self->_assetCatalogService->LoadAssetAsync<engine::Sprite>(spriteKey);
    std::shared_ptr<engine::Sprite> sprite = co_await loading;
    if (!sprite) FailWithoutSprite(" Missing sprite " + spriteKey);
    co_return sprite;
}

SpriteTask SpritesService::GetSpriteFromSpriteAtlas(std::shared_ptr<SpritesService> self, std::string spriteAtlasKey, std::string spriteKey) {
    auto loading = self->_assetCatalogService->LoadAssetAsync<engine::SpriteAtlas>(spriteAtlasKey);
    std::shared_ptr<engine::SpriteAtlas> atlas = co_await loading;
    // An atlas without that sprite fails as a missing atlas does.
    std::shared_ptr<engine::Sprite> sprite = atlas ? atlas->GetSprite(spriteKey) : nullptr;
    if (!sprite) FailWithoutSprite(" Missing sprite " + spriteAtlasKey + "[" + spriteKey + "]");
    co_return sprite;
}

// Logs before throwing, so the warning appears even if nobody observes the failed task.
void SpritesService::FailWithoutSprite(const std::string& warning) {
    HKLogger::Warning(warning);
    throw engine::InvalidOperationException(warning);
}

} // namespace Tumblewick::Sprites
