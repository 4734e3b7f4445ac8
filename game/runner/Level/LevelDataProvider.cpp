/*
 * Turns the user's level number, counted from 1, into an index from 0 and picks that level from
 * the world's collection, which is looked up anew on each call.
 */
#include "game/runner/Level/LevelDataProvider.h"

#include <string>

#include "framework/core/Logger/HKLogger.h"
#include "game/runner/Level/Data/WorldData.h"
#include "game/services/Player/IUserService.h"

namespace Tumblewick::Level {

LevelDataProvider::LevelDataProvider(std::shared_ptr<Data::WorldData> worldData, std::shared_ptr<Player::IUserService> userService)
    : _worldData(std::move(worldData)), _userService(std::move(userService)) {}

std::shared_ptr<Data::LevelData> LevelDataProvider::GetCurrentLevelData() {
    const int level = _userService->GetCurrentLevel();
    if (level <= 0) {
        Hearthkit::Logger::HKLogger::Warning("The current level " + std::to_string(level) + " is not a level; building level 1");
        return GetLevelData(0);
    }
    return GetLevelData(level - 1);
}

std::shared_ptr<Data::LevelData> LevelDataProvider::GetLevelData(int index) {
    const auto& levels = GetLevelCollection();
    // Must come before the clamp, which would turn an empty collection into index -1.
    if (!levels || levels->Count() == 0 || index < 0) return nullptr;
    // With 10 levels, current level 12 arrives as index 11 and becomes 9, the last.
    if (index >= levels->Count()) index = levels->Count() - 1;
    return (*levels)[index];
}

const std::shared_ptr<Data::LevelCollection>& LevelDataProvider::GetLevelCollection() const { return _worldData->Levels(); }

} // namespace Tumblewick::Level
