/*
 * Runs the sign-in through the adapter and passes results to the event bus. SignIn waits for the
 * adapter's user id and then for the listeners of SignInEvent, while UserStateChanged, called back
 * by the adapter, dispatches its event and returns at once.
 */
#include "framework/services/Authentication/AuthenticationService.h"

#include <fmt/format.h>

#include "engine/base/Exceptions.h"
#include "framework/core/Logger/HKLogger.h"
#include "framework/services/Authentication/Events/SignInEvent.h"
#include "framework/services/Authentication/Events/UserStateChangedEvent.h"

namespace Hearthkit::Authentication {

using Logger::HKLogger;

AuthenticationService::AuthenticationService(std::shared_ptr<EventBus::IEventBus> eventBus,
                                             std::shared_ptr<IAuthenticationAdapter> authenticationAdapter)
    : _authenticationAdapter(std::move(authenticationAdapter)), _eventBus(std::move(eventBus)) {
    if (!_eventBus) throw engine::ArgumentNullException("eventBus");
}

engine::Task<> AuthenticationService::SignIn() { return SignInAsync(shared_from_this()); }

engine::Task<> AuthenticationService::SignInAsync(std::shared_ptr<AuthenticationService> self) {
    // With no adapter the task completes normally, but no SignInEvent goes out.
    if (!self->_authenticationAdapter) co_return;
    // Comes before the sign-in so that the adapter can already report state changes while signing
    // in.
    self->_authenticationAdapter->InitializeAdapter(*self);
    auto signingIn = self->_authenticationAdapter->SignInAnonymous();
    std::string userId = co_await signingIn;
    HKLogger::Verbose("User signed in with id " + userId);
    auto dispatch = self->_eventBus->Dispatch(Events::SignInEvent(userId));
    co_await dispatch;
}

void AuthenticationService::SignOut() {
    // Dispatches no event itself; listeners hear of it only if the adapter calls UserStateChanged.
    if (_authenticationAdapter) _authenticationAdapter->SignOut();
}

void AuthenticationService::UserStateChanged(const std::string& userId, bool signedIn) {
    HKLogger::Verbose(fmt::format("User state changed - user id: {0} - signed in: {1}", userId, signedIn ? "True" : "False"));
    engine::Forget(_eventBus->Dispatch(Events::UserStateChangedEvent(userId, signedIn)));
}

} // namespace Hearthkit::Authentication
