/*
 * Wraps the user-data load as a boot action: the container hands in the service named by Inject,
 * and Execute starts the load through it.
 */
#pragma once
// The first boot step: loads the player's saved user data into memory.
#include <memory>

#include "engine/di/Types.h"
#include "framework/core/Actions/IBootAction.h"
#include "framework/services/UserData/IUserDataService.h"

namespace Hearthkit::UserData::Actions {

class LoadLocalUserDataBootAction final : public Hearthkit::Actions::IBootAction {
public:
    using Inject = engine::di::Deps<IUserDataService>;
    // The service must not be null, since Execute calls straight through it.
    explicit LoadLocalUserDataBootAction(std::shared_ptr<IUserDataService> userDataService);

    std::string Name() const override { return "LoadLocalUserDataBootAction"; }
    std::int32_t Priority() const override { return 120; }
    engine::Task<> Execute() override;

private:
    std::shared_ptr<IUserDataService> _userDataService;
};

} // namespace Hearthkit::UserData::Actions
