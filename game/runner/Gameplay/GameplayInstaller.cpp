/*
 * Puts the gameplay rules service and the analytics listener into the container, each as one
 * instance reached through its interfaces; registering the installer's type lets content refer to
 * it.
 */
#include "game/runner/Gameplay/GameplayInstaller.h"

#include "engine/content/Registration.h"
#include "engine/di/Container.h"
#include "framework/core/EventBus/IEventBus.h"
#include "game/runner/Gameplay/Analytics/GameplayAnalyticsEventsListener.h"
#include "game/runner/Gameplay/Camera/ICameraService.h"
#include "game/runner/Gameplay/GameplayService.h"
#include "game/runner/Gameplay/ICoinCollectedService.h"
#include "game/runner/Gameplay/IGameActionService.h"
#include "game/runner/Level/ILevelService.h"
#include "game/services/Player/IUserService.h"
#include "liveops/GameAnalytics/AnalyticsEventTracker.h"

namespace Tumblewick::Gameplay {

void GameplayInstaller::InstallBindings() {
    GetContainer().BindInterfacesTo<GameplayService>().AsSingle();
    // Marked NonLazy because the listener works by hearing events: it has to exist without anyone
    // asking for it.
    GetContainer().BindInterfacesTo<Analytics::GameplayAnalyticsEventsListener>().AsSingle().NonLazy();
}

void GameplayInstaller::Describe(engine::content::Fields<GameplayInstaller>& fields) { fields.Base<engine::di::Installer>(); }

TW_REGISTER_TYPE(GameplayInstaller);

} // namespace Tumblewick::Gameplay
