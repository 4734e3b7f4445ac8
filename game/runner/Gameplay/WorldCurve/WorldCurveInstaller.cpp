/*
 * Wires the world curve for its scene: the service is bound first, then the two objects that are
 * injected into it alone.
 */
#include "game/runner/Gameplay/WorldCurve/WorldCurveInstaller.h"

#include "engine/core/ComponentRegistration.h"
#include "engine/di/Container.h"
#include "framework/core/EventBus/IEventBus.h"
#include "game/runner/Gameplay/WorldCurve/WorldCurveService.h"
#include "game/runner/Level/ILevelService.h"

namespace Tumblewick::Gameplay::WorldCurve {

void WorldCurveInstaller::InstallBindings() {
    auto& container = GetContainer();
    container.BindInterfacesTo<WorldCurveService>().AsSingle();
    auto controller = _worldBendController.Get();
    // A missing controller stops the installation here, before the settings are bound.
    if (!controller) throw engine::InvalidOperationException("WorldCurveInstaller has no world bend controller");
    container.Bind<engine::WorldBendController>().FromInstance(controller).WhenInjectedInto<WorldCurveService>();
    // Content may leave the field null despite its initialiser; defaults are then bound, and the
    // field itself stays null.
    auto settings = _worldCurveSettings ? _worldCurveSettings : std::make_shared<WorldCurveSettings>();
    container.Bind<WorldCurveSettings>().FromInstance(settings).WhenInjectedInto<WorldCurveService>();
}

void WorldCurveInstaller::Describe(engine::content::Fields<WorldCurveInstaller>& fields) {
    // These strings name the fields for content data, so renaming a member does not require
    // changing them.
    fields.Field("WorldBendController", &WorldCurveInstaller::_worldBendController);
    fields.Field("WorldCurveSettings", &WorldCurveInstaller::_worldCurveSettings);
}

TW_REGISTER_COMPONENT(WorldCurveInstaller);

} // namespace Tumblewick::Gameplay::WorldCurve
