/*
 * Adds authored lists of adapter names and adapter installers to BaseInstaller's fields, while
 * Install leaves the container untouched.
 */
#include "framework/core/Installers/BaseInstallerWithMultipleAdapters.h"

#include "engine/content/Registration.h"

namespace Hearthkit::Installers {

void BaseInstallerWithMultipleAdapters::Install(engine::di::Container&) {}

void BaseInstallerWithMultipleAdapters::Describe(engine::content::Fields<BaseInstallerWithMultipleAdapters>& fields) {
    fields.Base<BaseInstaller>();
    // The two lists are described separately; nothing here pairs them by index.
    fields.Field("SelectedAdapters", &BaseInstallerWithMultipleAdapters::SelectedAdapters);
    fields.Field("AdapterInstallers", &BaseInstallerWithMultipleAdapters::AdapterInstallers);
}

TW_REGISTER_TYPE(BaseInstallerWithMultipleAdapters);

} // namespace Hearthkit::Installers
