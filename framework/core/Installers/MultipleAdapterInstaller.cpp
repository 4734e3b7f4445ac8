/*
 * Describes no fields beyond BaseAdapterInstaller's; Id is a virtual method, not authored data.
 */
#include "framework/core/Installers/MultipleAdapterInstaller.h"

#include "engine/content/FieldCodecs.h"

namespace Hearthkit::Installers {

void MultipleAdapterInstaller::Describe(engine::content::Fields<MultipleAdapterInstaller>& fields) {
    fields.Base<BaseAdapterInstaller>();
}

} // namespace Hearthkit::Installers
