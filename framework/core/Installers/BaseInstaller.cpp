/*
 * Ties the authored name InstallOnBoot to the member GlobalHKInstaller tests before installing.
 */
#include "framework/core/Installers/BaseInstaller.h"

#include "engine/content/FieldCodecs.h"

namespace Hearthkit::Installers {

void BaseInstaller::Describe(engine::content::Fields<BaseInstaller>& fields) {
    fields.Field("InstallOnBoot", &BaseInstaller::InstallOnBoot);
}

} // namespace Hearthkit::Installers
