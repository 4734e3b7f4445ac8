#pragma once
// Binds the player's progress as one instance for the application.
#include "engine/di/Installer.h"

namespace engine::content {
template <class T>
class Fields;
}

namespace Tumblewick::Player {

class UserInstaller final : public engine::di::Installer {
public:
    void InstallBindings() override;
    static void Describe(engine::content::Fields<UserInstaller>& fields);
};

} // namespace Tumblewick::Player
