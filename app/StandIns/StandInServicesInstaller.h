#pragma once
// Binds the stand-ins for services whose own modules are not built yet: analytics written to the log,
// and the user, cutscene and power-up services that the run calls.
#include "framework/core/Installers/BaseInstaller.h"

namespace Tumblewick::App {

class StandInServicesInstaller : public Hearthkit::Installers::BaseInstaller {
public:
    void Install(engine::di::Container& container) override;
    static void Describe(engine::content::Fields<StandInServicesInstaller>& fields);
};

} // namespace Tumblewick::App
