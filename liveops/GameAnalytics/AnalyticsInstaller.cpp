/*
 * Binds the event tracker as a single instance and registers the installer's type with the content
 * system, describing no fields beyond those of the installer base.
 */
#include "liveops/GameAnalytics/AnalyticsInstaller.h"

#include "engine/content/Registration.h"
#include "engine/di/Container.h"
#include "framework/core/Analytics/IAnalyticsService.h"
#include "liveops/GameAnalytics/AnalyticsEventTracker.h"

namespace Tumblewick::Analytics {

void AnalyticsInstaller::InstallBindings() { GetContainer().Bind<AnalyticsEventTracker>().AsSingle(); }

void AnalyticsInstaller::Describe(engine::content::Fields<AnalyticsInstaller>& fields) { fields.Base<engine::di::Installer>(); }

TW_REGISTER_TYPE(AnalyticsInstaller);

} // namespace Tumblewick::Analytics
