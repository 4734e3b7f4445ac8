#pragma once
// Binds the power-up rules as one instance for the application, to all of its interfaces.
#include "engine/di/Installer.h"

namespace engine::content {
template <class T>
class Fields;
}

namespace Tumblewick::Powerup {

class PowerupInstaller final : public engine::di::Installer {
public:
    void InstallBindings() override;
    static void Describe(engine::content::Fields<PowerupInstaller>& fields);
};

} // namespace Tumblewick::Powerup
