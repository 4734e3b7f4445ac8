#include "framework/core/Installers/MultipleAdapterInstaller.h"

#include "engine/content/Serialization.h"

namespace Hearthkit::Installers {

void MultipleAdapterInstaller::Describe(engine::content::Fields<MultipleAdapterInstaller>& fields) {
    fields.Base<BaseAdapterInstaller>();
}

} // namespace Hearthkit::Installers
