#pragma once
// Binds the stand-in for the service whose own module is not built yet: analytics written to the log.
#include "framework/core/Installers/BaseInstaller.h"

namespace Tumblewick::App {

class StandInServicesInstaller : public Hearthkit::Installers::BaseInstaller {
public:
    void Install(engine::di::Container& container) override;
    static void Describe(engine::content::Fields<StandInServicesInstaller>& fields);
};

} // namespace Tumblewick::App
