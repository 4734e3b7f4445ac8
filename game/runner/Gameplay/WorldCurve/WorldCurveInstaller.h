#pragma once
// The game scene's installer of the world curve: binds the service, and the scene's bend
// controller and the authored settings for the service alone.
#include <memory>

#include "engine/content/Ref.h"
#include "engine/di/ComponentInstaller.h"
#include "engine/render/WorldBend.h"
#include "game/runner/Gameplay/WorldCurve/WorldCurveSettings.h"

namespace engine::content {
template <class T>
class Fields;
}

namespace Tumblewick::Gameplay::WorldCurve {

class WorldCurveInstaller : public engine::di::ComponentInstaller {
public:
    void InstallBindings() override;
    static void Describe(engine::content::Fields<WorldCurveInstaller>& fields);

private:
    engine::content::Ref<engine::WorldBendController> _worldBendController;
    std::shared_ptr<WorldCurveSettings> _worldCurveSettings = std::make_shared<WorldCurveSettings>();
};

} // namespace Tumblewick::Gameplay::WorldCurve
