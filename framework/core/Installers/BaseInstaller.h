#pragma once
// The base of the framework's installer assets: authored data that binds one module's services
// into the application-wide container. The global installer runs Install on each asset whose
// InstallOnBoot is set, in authored order.
#include "engine/content/Fields.h"

namespace engine::di {
class Container;
}

namespace Hearthkit::Installers {

class BaseInstaller {
public:
    virtual ~BaseInstaller() = default;

    // Whether the global installer installs this asset. True unless authored otherwise.
    bool InstallOnBoot = true;

    virtual void Install(engine::di::Container& container) = 0;

    static void Describe(engine::content::Fields<BaseInstaller>& fields);

protected:
    BaseInstaller() = default;
};

} // namespace Hearthkit::Installers
