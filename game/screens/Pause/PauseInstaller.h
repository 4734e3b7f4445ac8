#pragma once
// Binds the pause service as one instance for the application.
#include "engine/di/Installer.h"

namespace engine::content {
template <class T>
class Fields;
}

namespace Tumblewick::Pause {

class PauseInstaller final : public engine::di::Installer {
public:
    void InstallBindings() override;
    static void Describe(engine::content::Fields<PauseInstaller>& fields);
};

} // namespace Tumblewick::Pause
