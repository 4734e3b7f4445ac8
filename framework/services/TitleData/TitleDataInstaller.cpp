/*
 * Wires up the title data service with its settings, a resource loader and two table loaders. Both
 * loaders are bound to the same interface and told apart by ids that TitleDataService defines.
 */
#include "framework/services/TitleData/TitleDataInstaller.h"

#include "engine/content/Registration.h"
#include "engine/di/Container.h"
#include "framework/core/Utils/ResourcesLoader.h"
#include "framework/services/TitleData/Loaders/BuiltInTitleDataLoader.h"
#include "framework/services/TitleData/Loaders/CachedTitleDataLoader.h"
#include "framework/services/TitleData/TitleDataService.h"

namespace Hearthkit::TitleData {

void TitleDataInstaller::Install(engine::di::Container& container) {
    // The instance is the field exposed in Describe, so it has to be set before Install runs;
    // BuiltInTitleDataLoader throws when it is given null settings.
    container.Bind<TitleDataSettings>().FromInstance(Settings);
    container.Bind<ITitleDataService>().To<TitleDataService>().AsSingle();
    container.Bind<Utils::IResourcesLoader>().To<Utils::ResourcesLoader>().AsSingle();
    container.Bind<ITitleDataLoader>().WithId(TitleDataService::BuiltInLoaderId).To<Loaders::BuiltInTitleDataLoader>().AsSingle();
    container.Bind<ITitleDataLoader>().WithId(TitleDataService::CachedLoaderId).To<Loaders::CachedTitleDataLoader>().AsSingle();
}

void TitleDataInstaller::Describe(engine::content::Fields<TitleDataInstaller>& fields) {
    fields.Base<Installers::BaseInstaller>();
    fields.Field("Settings", &TitleDataInstaller::Settings);
}

TW_REGISTER_TYPE(TitleDataInstaller);

} // namespace Hearthkit::TitleData
