#pragma once
// The game's composition root: binds the global scene definitions, then runs the game's plain
// installers in their fixed order.
#include <memory>
#include <vector>

#include "engine/di/ComponentInstaller.h"

namespace engine::content {
template <class T>
class Fields;
}

namespace Tumblewick::Project {

class ProjectRootInstaller : public engine::di::ComponentInstaller {
public:
    ProjectRootInstaller() = default;
    void InstallBindings() override;
    static void Describe(engine::content::Fields<ProjectRootInstaller>& fields);

private:
    // The game's plain installers, in the authored order (Pause, Analytics, Gameplay, GameAction,
    // CoinCollected, User, Audio, Title, Powerup, Sprites).
    std::vector<std::shared_ptr<engine::di::Installer>> _installers;
};

} // namespace Tumblewick::Project
