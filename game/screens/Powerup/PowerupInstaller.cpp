#include "game/screens/Powerup/PowerupInstaller.h"

#include "engine/content/Registration.h"
#include "engine/content/FieldCodecs.h"
#include "engine/di/Container.h"
#include "framework/core/EventBus/IEventBus.h"
#include "game/screens/Powerup/PowerupService.h"
#include "game/screens/Title/ITitleService.h"
#include "game/services/Player/IUserService.h"

namespace Tumblewick::Powerup {

void PowerupInstaller::InstallBindings() {
    // Made with the container, so that it sets up as a level is built, not at a pick-up mid-run.
    GetContainer().BindInterfacesTo<PowerupService>().AsSingle().NonLazy();
}

void PowerupInstaller::Describe(engine::content::Fields<PowerupInstaller>& fields) { fields.Base<engine::di::Installer>(); }

TW_REGISTER_TYPE(PowerupInstaller);

} // namespace Tumblewick::Powerup
