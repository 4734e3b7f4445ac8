/*
 * Adds the replay service and its action list to the container, or nothing at all when scripted
 * input is switched off.
 */
#include "game/runner/Input/ScriptedInputInstaller.h"

#include "engine/content/Registration.h"
#include "engine/di/Container.h"
#include "framework/core/EventBus/IEventBus.h"
#include "game/runner/Input/ScriptedInputService.h"

namespace Tumblewick::Input {

void ScriptedInputInstaller::InstallBindings() {
    if (!UseScriptedInput) return;
    auto& container = GetContainer();
    container.BindInterfacesTo<ScriptedInputService>().AsSingle();
    // Null settings become an empty default list, with which the replay never starts.
    container.Bind<ScriptedInputSettings>().FromInstance(Settings ? Settings : std::make_shared<ScriptedInputSettings>());
}

void ScriptedInputInstaller::Describe(engine::content::Fields<ScriptedInputInstaller>& fields) {
    fields.Base<engine::di::DataAssetInstaller>();
    fields.Field("UseScriptedInput", &ScriptedInputInstaller::UseScriptedInput);
    // The content key is ScriptedInputSettings although the member is called Settings; authored
    // data depends on the key.
    fields.Field("ScriptedInputSettings", &ScriptedInputInstaller::Settings);
}

TW_REGISTER_TYPE(ScriptedInputInstaller);

} // namespace Tumblewick::Input
