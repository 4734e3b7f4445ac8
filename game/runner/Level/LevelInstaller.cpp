/*
 * Registers the level's world data, data provider and service with the container. Describe ties
 * the content field "WorldData" to _worldData, the same pointer InstallBindings hands over, so
 * that field has to be filled before the bindings are installed.
 */
#include "game/runner/Level/LevelInstaller.h"

#include "engine/content/Registration.h"
#include "engine/di/Container.h"
#include "framework/core/EventBus/IEventBus.h"
#include "framework/services/Pool/IPoolService.h"
#include "game/runner/Level/Data/WorldData.h"
#include "game/runner/Level/LevelDataProvider.h"
#include "game/runner/Level/LevelService.h"
#include "game/services/Player/IUserService.h"

namespace Tumblewick::Level {

void LevelInstaller::InstallBindings() {
    auto& container = GetContainer();
    container.Bind<Data::WorldData>().FromInstance(_worldData);
    container.Bind<ILevelDataProvider>().To<LevelDataProvider>().AsSingle();
    // One instance serves all of the bound interfaces, so whoever builds the level and whoever
    // queries it share state.
    container.BindInterfacesTo<LevelService>().AsSingle();
}

void LevelInstaller::Describe(engine::content::Fields<LevelInstaller>& fields) {
    fields.Base<engine::di::DataAssetInstaller>();
    fields.Field("WorldData", &LevelInstaller::_worldData);
}

TW_REGISTER_TYPE(LevelInstaller);

} // namespace Tumblewick::Level
