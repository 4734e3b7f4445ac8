#pragma once
// The game's composition root: binds the global scene definitions, then runs the game's plain
// installers in their fixed order.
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
};

} // namespace Tumblewick::Project
