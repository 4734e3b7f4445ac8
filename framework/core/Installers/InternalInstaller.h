#pragma once
#include "framework/core/Installers/BaseInstaller.h"

namespace Hearthkit::Installers {

// Creates the application lifecycle hooks as a component on the container's root object.
class InternalInstaller : public BaseInstaller {
public:
    InternalInstaller() = default;
    void Install(engine::di::Container& container) override;
    static void Describe(engine::content::Fields<InternalInstaller>& fields);
};

} // namespace Hearthkit::Installers
