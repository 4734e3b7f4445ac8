#pragma once
// Binds the gameplay rules service to its interfaces as one instance for the application.
#include "engine/di/Installer.h"

namespace engine::content {
template <class T>
class Fields;
}

namespace Tumblewick::Gameplay {

class GameplayInstaller final : public engine::di::Installer {
public:
    void InstallBindings() override;
    static void Describe(engine::content::Fields<GameplayInstaller>& fields);
};

} // namespace Tumblewick::Gameplay
