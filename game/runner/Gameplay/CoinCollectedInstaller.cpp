/*
 * Binds CoinCollectedService under the types in its Interfaces alias, so that code asking for
 * ICoinCollectedService shares one count, and registers the installer as a content type.
 */
#include "game/runner/Gameplay/CoinCollectedInstaller.h"

#include "engine/content/Registration.h"
#include "engine/di/Container.h"
#include "framework/core/EventBus/IEventBus.h"
#include "game/runner/Gameplay/CoinCollectedService.h"

namespace Tumblewick::Gameplay {

void CoinCollectedInstaller::InstallBindings() { GetContainer().BindInterfacesTo<CoinCollectedService>().AsSingle(); }

void CoinCollectedInstaller::Describe(engine::content::Fields<CoinCollectedInstaller>& fields) { fields.Base<engine::di::Installer>(); }

TW_REGISTER_TYPE(CoinCollectedInstaller);

} // namespace Tumblewick::Gameplay
