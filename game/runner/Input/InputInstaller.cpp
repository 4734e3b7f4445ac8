/*
 * Puts the touch service, as a single instance, and the settings it takes in its constructor into
 * the container.
 */
#include "game/runner/Input/InputInstaller.h"

#include "engine/content/Registration.h"
#include "engine/di/Container.h"
#include "framework/core/EventBus/IEventBus.h"
#include "game/runner/Input/TouchInputService.h"

namespace Tumblewick::Input {

void InputInstaller::InstallBindings() {
    auto& container = GetContainer();
    container.BindInterfacesTo<TouchInputService>().AsSingle();
    // A null _touchSettings, which content may leave there, is replaced by default settings, so
    // the binding always has an instance.
    container.Bind<TouchInputSettings>().FromInstance(_touchSettings ? _touchSettings : std::make_shared<TouchInputSettings>());
}

void InputInstaller::Describe(engine::content::Fields<InputInstaller>& fields) {
    fields.Base<engine::di::DataAssetInstaller>();
    fields.Field("TouchSettings", &InputInstaller::_touchSettings);
}

TW_REGISTER_TYPE(InputInstaller);

} // namespace Tumblewick::Input
