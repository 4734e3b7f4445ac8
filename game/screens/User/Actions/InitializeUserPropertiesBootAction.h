#pragma once
// Late in the boot, after the user data and the title data: the analytics user properties of the
// current level and the coins.
#include <memory>

#include "engine/di/Types.h"
#include "framework/core/Actions/IBootAction.h"

namespace Tumblewick::Player {
class IUserService;
}

namespace Tumblewick::User::Actions {

class InitializeUserPropertiesBootAction final : public Hearthkit::Actions::IBootAction {
public:
    using Inject = engine::di::Deps<Player::IUserService>;
    explicit InitializeUserPropertiesBootAction(std::shared_ptr<Player::IUserService> userService);

    std::string Name() const override { return "InitializeUserPropertiesBootAction"; }
    std::int32_t Priority() const override { return 1; }
    engine::Task<> Execute() override;

private:
    std::shared_ptr<Player::IUserService> _userService;
};

} // namespace Tumblewick::User::Actions
