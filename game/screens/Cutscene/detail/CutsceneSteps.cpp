/*
 * Implements the white cover, the timed unload of a cutscene's scene and the reading of its extra
 * data. UnloadBehindCover wraps UnloadScene in two waits, and a controller calls it between
 * OpenCover and CloseCover. No state is kept here; services and configuration come in with each
 * call.
 */
#include "game/screens/Cutscene/detail/CutsceneSteps.h"

#include "engine/base/Exceptions.h"
#include "engine/tasks/Delay.h"
#include "framework/services/Scene/ISceneService.h"
#include "framework/services/Scene/SceneDefinition.h"
#include "game/screens/Cutscene/CutsceneConfiguration.h"
#include "game/screens/Cutscene/IntroWhitePopupView.h"

namespace Tumblewick::Cutscene::detail {

engine::Task<> OpenCover(const std::shared_ptr<Hearthkit::Ui::IUiService>& uiService, const Hearthkit::Ui::UiLayerDefinitionPtr& layer) {
    return uiService->OpenUiAsync<IntroWhitePopupView>(layer);
}

void CloseCover(const std::shared_ptr<Hearthkit::Ui::IUiService>& uiService, const Hearthkit::Ui::UiLayerDefinitionPtr& layer) {
    uiService->CloseUi<IntroWhitePopupView>(layer);
}

// Not a coroutine: a missing configuration throws from the call itself, before any task exists.
engine::Task<> UnloadScene(const std::shared_ptr<Hearthkit::Scene::ISceneService>& sceneService,
                           const std::shared_ptr<const CutsceneConfiguration>& configuration) {
    if (!configuration) throw engine::NullReferenceException("A cutscene controller needs its configuration to unload its scene");
    const std::string* name = DescribeEnum(configuration->Name).NameOf(configuration->Name);
    // A value without a name falls back to its number, so an unnamed 7 gives the scene definition
    // "7".
    auto definition = std::make_shared<Hearthkit::Scene::SceneDefinition>(name ? *name : std::to_string(static_cast<int>(configuration->Name)),
                                                                        configuration->Scene);
    return sceneService->UnloadSceneAsync(definition);
}

// A coroutine, so it owns its arguments by value; the null check in UnloadScene is reached only
// after the first wait.
engine::Task<> UnloadBehindCover(std::shared_ptr<Hearthkit::Scene::ISceneService> sceneService,
                                 std::shared_ptr<const CutsceneConfiguration> configuration, int beforeMilliseconds) {
    auto beforeUnload = engine::Delay(beforeMilliseconds);
    co_await beforeUnload;
    auto unload = UnloadScene(sceneService, configuration);
    co_await unload;
    auto afterUnload = engine::Delay(300);
    co_await afterUnload;
}

std::string ExtraText(const CutsceneExtraData& extraData, const std::string& key) {
    if (!extraData) return {};
    auto found = extraData->find(key);
    if (found == extraData->end()) return {};
    const std::any& value = found->second;
    // any_cast on a pointer yields null on a mismatch instead of throwing, and it matches the
    // exact type: a bool true gives "True", an int 1 gives "1", and a long falls through to the
    // empty text.
    if (auto text = std::any_cast<std::string>(&value)) return *text;
    if (auto text = std::any_cast<const char*>(&value)) return *text ? *text : "";
    if (auto flag = std::any_cast<bool>(&value)) return *flag ? "True" : "False";
    if (auto number = std::any_cast<int>(&value)) return std::to_string(*number);
    return {};
}

} // namespace Tumblewick::Cutscene::detail
