/*
 * Binds IUserService to a single UserService and registers the installer, which has no content
 * fields of its own.
 */
#include "game/screens/Player/UserInstaller.h"

#include "engine/content/Registration.h"
#include "engine/content/FieldCodecs.h"
#include "engine/di/Container.h"
#include "framework/core/EventBus/IEventBus.h"
#include "framework/services/UserData/IUserDataService.h"
#include "game/screens/Player/UserService.h"
#include "game/screens/Title/ITitleService.h"
#include "liveops/GameAnalytics/AnalyticsEventTracker.h"

namespace Tumblewick::Player {

// The level override lives in UserService's memory, so a second instance would answer the stored
// level instead.
void UserInstaller::InstallBindings() { GetContainer().Bind<IUserService>().To<UserService>().AsSingle(); }

void UserInstaller::Describe(engine::content::Fields<UserInstaller>& fields) { fields.Base<engine::di::Installer>(); }

TW_REGISTER_TYPE(UserInstaller);

} // namespace Tumblewick::Player
