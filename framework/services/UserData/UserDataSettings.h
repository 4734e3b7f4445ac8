/*
 * Holds a storage mode and a remote-update flag that callers can only read. Two predicates turn
 * the three-way mode into separate local and remote questions.
 */
#pragma once
// Where the user data is kept, authored in the user-data installer.
#include "engine/content/EnumNames.h"
#include "engine/content/Fields.h"

namespace Hearthkit::UserData {

class UserDataSettings {
public:
    enum class Mode { OnlyLocal = 0, OnlyRemote = 1, LocalAndRemote = 2 };
    TW_NESTED_ENUM(Mode, OnlyLocal, OnlyRemote, LocalAndRemote);

    UserDataSettings() = default;
    UserDataSettings(Mode userDataMode, bool listenForRemoteUpdates)
        : _userDataMode(userDataMode), _listenForRemoteUpdates(listenForRemoteUpdates) {}

    Mode UserDataMode() const { return _userDataMode; }
    bool ListenForRemoteUpdates() const { return _listenForRemoteUpdates; }
    // LocalAndRemote satisfies both this and HasRemoteMode, so one is not the negation of the
    // other; OnlyRemote gives false here and true there.
    bool HasLocalMode() const { return _userDataMode == Mode::OnlyLocal || _userDataMode == Mode::LocalAndRemote; }
    bool HasRemoteMode() const { return _userDataMode == Mode::OnlyRemote || _userDataMode == Mode::LocalAndRemote; }

    static void Describe(engine::content::Fields<UserDataSettings>& fields);

private:
    // Without authored values the data stays local and remote updates are not listened for.
    Mode _userDataMode = Mode::OnlyLocal;
    bool _listenForRemoteUpdates = false;
};

} // namespace Hearthkit::UserData
