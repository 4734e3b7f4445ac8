/*
 * Describes an adapter installer's authored fields as those of BaseInstaller, adding none.
 */
#include "framework/core/Installers/BaseAdapterInstaller.h"

#include "engine/content/FieldCodecs.h"

namespace Hearthkit::Installers {

void BaseAdapterInstaller::Describe(engine::content::Fields<BaseAdapterInstaller>& fields) {
    fields.Base<BaseInstaller>();
}

} // namespace Hearthkit::Installers
