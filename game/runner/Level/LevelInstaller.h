#pragma once
// Binds the authored world, the level data provider and the level service.
#include <memory>

#include "engine/di/DataAssetInstaller.h"

namespace engine::content {
template <class T>
class Fields;
}
namespace Tumblewick::Level::Data {
class WorldData;
}

namespace Tumblewick::Level {

class LevelInstaller : public engine::di::DataAssetInstaller {
public:
    void InstallBindings() override;
    const std::shared_ptr<Data::WorldData>& WorldData() const noexcept { return _worldData; }

    static void Describe(engine::content::Fields<LevelInstaller>& fields);

private:
    std::shared_ptr<Data::WorldData> _worldData;
};

} // namespace Tumblewick::Level
