/*
 * Ties the pause interface to its implementation as a single instance, so the button that asks
 * about a countdown and the presenter that starts one reach the same object.
 */
#include "game/screens/Pause/PauseInstaller.h"

#include "engine/content/Registration.h"
#include "engine/content/FieldCodecs.h"
#include "engine/di/Container.h"
#include "framework/core/EventBus/IEventBus.h"
#include "game/screens/Pause/PauseService.h"

namespace Tumblewick::Pause {

void PauseInstaller::InstallBindings() { GetContainer().Bind<IPauseService>().To<PauseService>().AsSingle(); }

void PauseInstaller::Describe(engine::content::Fields<PauseInstaller>& fields) { fields.Base<engine::di::Installer>(); }

TW_REGISTER_TYPE(PauseInstaller);

} // namespace Tumblewick::Pause
