/*
 * Wraps the device identifier in an already finished task, so the service gets its user id without
 * waiting on a back end.
 */
#include "framework/services/Authentication/LocalAuthentication/LocalAuthenticationAdapter.h"

#include "engine/prefs/SystemInfo.h"

namespace Hearthkit::Authentication::LocalAuthentication {

engine::Task<std::string> LocalAuthenticationAdapter::SignInAnonymous() {
    return engine::Task<std::string>::FromResult(engine::SystemInfo::DeviceUniqueIdentifier());
}

} // namespace Hearthkit::Authentication::LocalAuthentication
