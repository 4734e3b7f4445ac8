/*
 * Connects ITitleService to TitleService in the installer's container, and registers the installer
 * type with its base's fields only.
 */
#include "game/screens/Title/TitleInstaller.h"

#include "engine/content/Registration.h"
#include "engine/content/FieldCodecs.h"
#include "engine/di/Container.h"
#include "framework/services/TitleData/ITitleDataService.h"
#include "framework/services/TitleData/TitleDataSettings.h"
#include "game/screens/Title/TitleService.h"

namespace Tumblewick::Title {

// The model cache lives in the service instance, so a second instance would parse and hand out
// separate models.
void TitleInstaller::InstallBindings() { GetContainer().Bind<ITitleService>().To<TitleService>().AsSingle(); }

void TitleInstaller::Describe(engine::content::Fields<TitleInstaller>& fields) { fields.Base<engine::di::Installer>(); }

TW_REGISTER_TYPE(TitleInstaller);

} // namespace Tumblewick::Title
