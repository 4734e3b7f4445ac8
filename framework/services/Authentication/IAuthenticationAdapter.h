#pragma once
// The sign-in back end.
#include <string>

#include "engine/tasks/Task.h"

namespace Hearthkit::Authentication {

class IAuthenticationService;

class IAuthenticationAdapter {
public:
    virtual ~IAuthenticationAdapter() = default;
    // The service, for the adapter's calls to UserStateChanged; it outlives the adapter's use of it.
    virtual void InitializeAdapter(IAuthenticationService& authenticationService) = 0;
    virtual engine::Task<std::string> SignInAnonymous() = 0;
    virtual void SignOut() = 0;
};

} // namespace Hearthkit::Authentication
