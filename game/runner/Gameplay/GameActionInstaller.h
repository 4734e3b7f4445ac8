#pragma once
// Binds the game action service to its interfaces as one instance for the application.
#include "engine/di/Installer.h"

namespace engine::content {
template <class T>
class Fields;
}

namespace Tumblewick::Gameplay {

class GameActionInstaller final : public engine::di::Installer {
public:
    void InstallBindings() override;
    static void Describe(engine::content::Fields<GameActionInstaller>& fields);
};

} // namespace Tumblewick::Gameplay
