#pragma once
// The steps the cutscene controllers share: the white cover over the cut back to play and the
// unload of the controller's own scene. Each returns a task the controller awaits.
#include <any>
#include <memory>
#include <string>

#include "engine/tasks/Task.h"
#include "framework/ui/IUiService.h"
#include "game/services/Cutscene/ICutsceneService.h"

namespace Hearthkit::Scene {
class ISceneService;
}
namespace Tumblewick::Pause {
class IPauseService;
}

namespace Tumblewick::Cutscene {
class CutsceneConfiguration;
}

namespace Tumblewick::Cutscene::detail {

engine::Task<> OpenCover(const std::shared_ptr<Hearthkit::Ui::IUiService>& uiService, const Hearthkit::Ui::UiLayerDefinitionPtr& layer);
void CloseCover(const std::shared_ptr<Hearthkit::Ui::IUiService>& uiService, const Hearthkit::Ui::UiLayerDefinitionPtr& layer);
// NullReferenceException without a configuration: the scene to unload is unknown.
engine::Task<> UnloadScene(const std::shared_ptr<Hearthkit::Scene::ISceneService>& sceneService,
                           const std::shared_ptr<const CutsceneConfiguration>& configuration);
// What every controller does behind its cover: waits `beforeMilliseconds`, unloads its scene, then
// waits 300 ms more before the cover may close.
engine::Task<> UnloadBehindCover(std::shared_ptr<Hearthkit::Scene::ISceneService> sceneService,
                                 std::shared_ptr<const CutsceneConfiguration> configuration, int beforeMilliseconds);
// The extra data's value under `key` as text (texts as they are, booleans "True" or "False",
// integers in decimal); empty when absent.
std::string ExtraText(const CutsceneExtraData& extraData, const std::string& key);

} // namespace Tumblewick::Cutscene::detail
