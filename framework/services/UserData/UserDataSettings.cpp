/*
 * Binds the authored names "UserDataMode" and "ListenForRemoteUpdates" to private members, so
 * content can fill settings that have no public setters.
 */
#include "framework/services/UserData/UserDataSettings.h"

#include "engine/content/Registration.h"

namespace Hearthkit::UserData {

void UserDataSettings::Describe(engine::content::Fields<UserDataSettings>& fields) {
    fields.Field("UserDataMode", &UserDataSettings::_userDataMode);
    fields.Field("ListenForRemoteUpdates", &UserDataSettings::_listenForRemoteUpdates);
}

TW_REGISTER_TYPE(UserDataSettings);

} // namespace Hearthkit::UserData
