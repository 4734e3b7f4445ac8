#pragma once
// Binds the run's coin counter as one instance for the application.
#include "engine/di/Installer.h"

namespace engine::content {
template <class T>
class Fields;
}

namespace Tumblewick::Gameplay {

class CoinCollectedInstaller final : public engine::di::Installer {
public:
    void InstallBindings() override;
    static void Describe(engine::content::Fields<CoinCollectedInstaller>& fields);
};

} // namespace Tumblewick::Gameplay
