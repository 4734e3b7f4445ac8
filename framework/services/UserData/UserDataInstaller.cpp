/*
 * Puts the settings instance and one shared user-data service into the container, and describes
 * the installer's authored fields. The service is built by a factory method, because its two
 * stores are optional and are looked up by id.
 */
#include "framework/services/UserData/UserDataInstaller.h"

#include "engine/base/SharedObjects.h"
#include "engine/content/Registration.h"
#include "engine/di/Container.h"
#include "framework/services/UserData/UserDataService.h"

namespace Hearthkit::UserData {

void UserDataInstaller::Install(engine::di::Container& container) {
    container.Bind<UserDataSettings>().FromInstance(Settings);
    container.BindInterfacesTo<UserDataService>()
        .FromMethod([](engine::di::InjectContext& context) {
            auto& c = *context.Container;
            // The Try lookups give null for an unbound store, which the service accepts, whereas
            // its constructor insists on the settings and the event bus.
            return engine::MakeShared<UserDataService>(c.Resolve<UserDataSettings>(), c.Resolve<EventBus::IEventBus>(),
                                                     c.TryResolveId<IUserDataAdapter>(LocalAdapterId),
                                                     c.TryResolveId<RemoteUserDataAdapter>(RemoteAdapterId));
        })
        .AsSingle();
}

void UserDataInstaller::Describe(engine::content::Fields<UserDataInstaller>& fields) {
    fields.Base<Installers::BaseInstaller>();
    fields.Field("Settings", &UserDataInstaller::Settings);
    // The selection and adapter fields are described for authoring, but Install reads only
    // Settings.
    fields.Field("SelectedLocalAdapter", &UserDataInstaller::SelectedLocalAdapter);
    fields.Field("LocalAdapterInstaller", &UserDataInstaller::LocalAdapterInstaller);
    fields.Field("SelectedRemoteAdapter", &UserDataInstaller::SelectedRemoteAdapter);
    fields.Field("RemoteAdapterInstaller", &UserDataInstaller::RemoteAdapterInstaller);
}

TW_REGISTER_TYPE(UserDataInstaller);

} // namespace Hearthkit::UserData
