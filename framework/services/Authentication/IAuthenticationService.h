#pragma once
// Signs the player in once at boot and announces the user id as SignInEvent.
#include <string>

#include "engine/tasks/Task.h"

namespace Hearthkit::Authentication {

class IAuthenticationService {
public:
    virtual ~IAuthenticationService() = default;
    virtual engine::Task<> SignIn() = 0;
    virtual void SignOut() = 0;
    // For adapters that report a change of the signed-in user.
    virtual void UserStateChanged(const std::string& userId, bool signedIn) = 0;
};

} // namespace Hearthkit::Authentication
