/*
 * Adds the authored choice of one adapter to BaseInstaller's fields, while Install leaves the
 * container untouched.
 */
#include "framework/core/Installers/BaseInstallerWithAdapter.h"

#include "engine/content/Registration.h"

namespace Hearthkit::Installers {

void BaseInstallerWithAdapter::Install(engine::di::Container&) {}

void BaseInstallerWithAdapter::Describe(engine::content::Fields<BaseInstallerWithAdapter>& fields) {
    fields.Base<BaseInstaller>();
    fields.Field("SelectedAdapter", &BaseInstallerWithAdapter::SelectedAdapter);
    // Authored data goes by this string, whose capital the member's name lacks.
    fields.Field("AdapterInstaller", &BaseInstallerWithAdapter::adapterInstaller);
}

TW_REGISTER_TYPE(BaseInstallerWithAdapter);

} // namespace Hearthkit::Installers
