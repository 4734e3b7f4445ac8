/*
 * Forwards the boot step to the user-data service and returns its task unchanged, so whoever
 * awaits the step awaits the whole load.
 */
#include "framework/services/UserData/Actions/LoadLocalUserDataBootAction.h"

#include "engine/di/Implements.h"

namespace Hearthkit::UserData::Actions {

LoadLocalUserDataBootAction::LoadLocalUserDataBootAction(std::shared_ptr<IUserDataService> userDataService)
    : _userDataService(std::move(userDataService)) {}

engine::Task<> LoadLocalUserDataBootAction::Execute() { return _userDataService->LoadLocalUserData(); }

} // namespace Hearthkit::UserData::Actions

// Sits at global scope, hence the fully qualified names.
TW_DI_IMPLEMENTS(Hearthkit::Actions::IBootAction, Hearthkit::UserData::Actions::LoadLocalUserDataBootAction);
