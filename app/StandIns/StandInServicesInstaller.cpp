#include "app/StandIns/StandInServicesInstaller.h"

#include "app/StandIns/LogAnalyticsService.h"
#include "app/StandIns/RunnerStandIns.h"
#include "framework/core/EventBus/IEventBus.h"
#include "framework/services/TitleData/ITitleDataService.h"
#include "engine/content/Registration.h"
#include "engine/di/Container.h"

namespace Tumblewick::App {

void StandInServicesInstaller::Install(engine::di::Container& container) {
    container.Bind<Hearthkit::Analytics::IAnalyticsService>().To<LogAnalyticsService>().AsSingle();
    container.Bind<Player::IUserService>().To<StandInUserService>().AsSingle();
    container.Bind<Cutscene::ICutsceneService>().To<StandInCutsceneService>().AsSingle();
    container.Bind<Audio::IAudioService>().To<StandInAudioService>().AsSingle();
    // Made with the container, so that it reads the title data as a level is built, not mid-run.
    container.BindInterfacesTo<StandInPowerupService>().AsSingle().NonLazy();
}

void StandInServicesInstaller::Describe(engine::content::Fields<StandInServicesInstaller>& fields) {
    fields.Base<Hearthkit::Installers::BaseInstaller>();
}

TW_REGISTER_TYPE(StandInServicesInstaller);

} // namespace Tumblewick::App
