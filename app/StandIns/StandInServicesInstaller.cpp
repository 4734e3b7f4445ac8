/*
 * Binds the analytics interface to the logging implementation as a single instance, and registers
 * the installer type by name with the content system, describing no fields beyond those of its
 * base.
 */
#include "app/StandIns/StandInServicesInstaller.h"

#include "app/StandIns/LogAnalyticsService.h"
#include "engine/content/Registration.h"
#include "engine/di/Container.h"

namespace Tumblewick::App {

void StandInServicesInstaller::Install(engine::di::Container& container) {
    container.Bind<Hearthkit::Analytics::IAnalyticsService>().To<LogAnalyticsService>().AsSingle();
}

void StandInServicesInstaller::Describe(engine::content::Fields<StandInServicesInstaller>& fields) {
    fields.Base<Hearthkit::Installers::BaseInstaller>();
}

TW_REGISTER_TYPE(StandInServicesInstaller);

} // namespace Tumblewick::App
