/*
 * Runs the authored installers one after another on the same container, passing over empty entries
 * and those with InstallOnBoot off. An empty list logs a warning and binds nothing.
 */
#include "framework/core/Installers/GlobalHKInstaller.h"

#include "engine/content/Registration.h"
#include "engine/log/Log.h"

#include <fmt/format.h>

namespace Hearthkit::Installers {

void GlobalHKInstaller::InstallBindings() {
    if (_baseInstallers.empty())
        engine::Log::Warning("Something looks off in your GlobalHKInstaller. Please open the asset and press `Refresh Installers`");
    // Walked by index because the warning names the position, counted from 0: an empty second
    // entry is reported as 1.
    for (std::size_t i = 0; i < _baseInstallers.size(); ++i) {
        const auto& installer = _baseInstallers[i];
        if (!installer) {
            engine::Log::Warning(fmt::format("GlobalHKInstaller: installer entry {0} is empty and was skipped", i));
            continue;
        }
        if (installer->InstallOnBoot) installer->Install(GetContainer());
    }
}

void GlobalHKInstaller::Describe(engine::content::Fields<GlobalHKInstaller>& fields) {
    fields.Base<engine::di::DataAssetInstaller>();
    fields.Field("BaseInstallers", &GlobalHKInstaller::_baseInstallers);
}

TW_REGISTER_TYPE(GlobalHKInstaller);

} // namespace Hearthkit::Installers
