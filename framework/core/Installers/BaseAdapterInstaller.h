#pragma once
// The installer of one back end (adapter) of a service. A back end is bound only if its adapter
// installer is in the global installer's list with InstallOnBoot set.
#include "framework/core/Installers/BaseInstaller.h"

namespace Hearthkit::Installers {

class BaseAdapterInstaller : public BaseInstaller {
public:
    static void Describe(engine::content::Fields<BaseAdapterInstaller>& fields);

protected:
    BaseAdapterInstaller() = default;
};

} // namespace Hearthkit::Installers
