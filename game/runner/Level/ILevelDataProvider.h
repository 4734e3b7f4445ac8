#pragma once
#include <memory>

namespace Tumblewick::Level::Data {
class LevelData;
}

namespace Tumblewick::Level {

class ILevelDataProvider {
public:
    virtual ~ILevelDataProvider() = default;
    // The level data of the player's current level; a level past the last gives the last.
    virtual std::shared_ptr<Data::LevelData> GetCurrentLevelData() = 0;
};

} // namespace Tumblewick::Level
