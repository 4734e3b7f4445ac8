/*
 * Sits between callers and an adapter in both directions: calls go down to the adapter, and its
 * state reports come back through UserStateChanged onto the event bus.
 */
#pragma once
// Delegates the sign-in to its adapter and announces the id; without an adapter it does nothing.
#include <memory>

#include "engine/di/Types.h"
#include "framework/core/EventBus/IEventBus.h"
#include "framework/services/Authentication/IAuthenticationAdapter.h"
#include "framework/services/Authentication/IAuthenticationService.h"

namespace Hearthkit::Authentication {

class AuthenticationService final : public IAuthenticationService, public std::enable_shared_from_this<AuthenticationService> {
public:
    using Inject = engine::di::Deps<EventBus::IEventBus, engine::di::Optional<IAuthenticationAdapter>>;
    AuthenticationService(std::shared_ptr<EventBus::IEventBus> eventBus, std::shared_ptr<IAuthenticationAdapter> authenticationAdapter);

    engine::Task<> SignIn() override;
    void SignOut() override;
    void UserStateChanged(const std::string& userId, bool signedIn) override;

private:
    // Static, with the service as an owning parameter, so the object lives until the sign-in ends.
    static engine::Task<> SignInAsync(std::shared_ptr<AuthenticationService> self);

    // Null when no back end is bound; each use checks it.
    std::shared_ptr<IAuthenticationAdapter> _authenticationAdapter;
    // Required: the constructor throws on null.
    std::shared_ptr<EventBus::IEventBus> _eventBus;
};

} // namespace Hearthkit::Authentication
