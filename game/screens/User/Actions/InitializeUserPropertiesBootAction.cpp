/*
 * Runs one boot step by handing the work to the user service.
 */
#include "game/screens/User/Actions/InitializeUserPropertiesBootAction.h"

#include "engine/di/Implements.h"
#include "game/services/Player/IUserService.h"

namespace Tumblewick::User::Actions {

InitializeUserPropertiesBootAction::InitializeUserPropertiesBootAction(std::shared_ptr<Player::IUserService> userService)
    : _userService(std::move(userService)) {}

engine::Task<> InitializeUserPropertiesBootAction::Execute() {
    _userService->InitializeUserProperties();
    // The work is already done here, so there is nothing to await; an exception from the service
    // leaves Execute directly, not through the task.
    return engine::Task<>::Completed();
}

} // namespace Tumblewick::User::Actions

TW_DI_IMPLEMENTS(Hearthkit::Actions::IBootAction, Tumblewick::User::Actions::InitializeUserPropertiesBootAction);
