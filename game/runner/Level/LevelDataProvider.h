#pragma once
// The level data of the player's current level (levels count from 1; the last repeats for ever).
#include <memory>

#include "engine/di/Types.h"
#include "game/runner/Level/ILevelDataProvider.h"

namespace Tumblewick::Level::Data {
class LevelCollection;
class WorldData;
} // namespace Tumblewick::Level::Data
namespace Tumblewick::Player {
class IUserService;
}

namespace Tumblewick::Level {

class LevelDataProvider : public ILevelDataProvider {
public:
    using Interfaces = engine::di::Types<ILevelDataProvider>;
    using Inject = engine::di::Deps<Data::WorldData, Player::IUserService>;

    LevelDataProvider(std::shared_ptr<Data::WorldData> worldData, std::shared_ptr<Player::IUserService> userService);

    // A current level at or below 0 (a damaged save) builds the first level, with a warning.
    std::shared_ptr<Data::LevelData> GetCurrentLevelData() override;
    // By index from 0; past the last, the last; negative, none.
    std::shared_ptr<Data::LevelData> GetLevelData(int index);
    const std::shared_ptr<Data::LevelCollection>& GetLevelCollection() const;

private:
    std::shared_ptr<Data::WorldData> _worldData;
    std::shared_ptr<Player::IUserService> _userService;
};

} // namespace Tumblewick::Level
