/*
 * Binds the game action service to its interfaces as a single instance. A factory method builds
 * it, because its constructor takes the container itself as a raw pointer beside the event bus and
 * the level service.
 */
#include "game/runner/Gameplay/GameActionInstaller.h"

#include "engine/base/SharedObjects.h"
#include "engine/content/Registration.h"
#include "engine/di/Container.h"
#include "framework/core/EventBus/IEventBus.h"
#include "game/runner/Gameplay/GameActionService.h"
#include "game/runner/Level/ILevelService.h"

namespace Tumblewick::Gameplay {

void GameActionInstaller::InstallBindings() {
    GetContainer()
        .BindInterfacesTo<GameActionService>()
        .FromMethod([](engine::di::InjectContext& context) {
            // The service keeps this address without owning it and passes it to the actions it
            // starts, so the container must outlive that use.
            auto& container = *context.Container;
            // The service calls shared_from_this in Initialize and Dispose, which works only on an
            // object owned by a shared pointer.
            return engine::MakeShared<GameActionService>(container.Resolve<Hearthkit::EventBus::IEventBus>(),
                                                       container.Resolve<Level::ILevelService>(), &container);
        })
        .AsSingle();
}

void GameActionInstaller::Describe(engine::content::Fields<GameActionInstaller>& fields) { fields.Base<engine::di::Installer>(); }

TW_REGISTER_TYPE(GameActionInstaller);

} // namespace Tumblewick::Gameplay
