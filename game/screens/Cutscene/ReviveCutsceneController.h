#pragma once
// The Revive cutscene, played while the game is paused after a revive: sequence, cover, unload,
// uncover, then the resume countdown opens and ResumeGameEvent (with the revive's source) is
// awaited while the countdown still shows; the time scale returns to 1 when the countdown closes.
#include <memory>

#include "game/screens/Cutscene/CutsceneController.h"

namespace Hearthkit::EventBus {
class IEventBus;
}
namespace Hearthkit::Scene {
class ISceneService;
}
namespace Hearthkit::Ui {
class IUiService;
}
namespace Tumblewick::Pause {
class IPauseService;
}

namespace Tumblewick::Cutscene {

class ReviveCutsceneController final : public CutsceneController {
public:
    static constexpr const char* ReviveSourceKey = "revive_source";

    using Inject = engine::di::Deps<ICutsceneService, Hearthkit::Ui::IUiService, Pause::IPauseService, Hearthkit::Scene::ISceneService,
                                    Hearthkit::EventBus::IEventBus>;
    void Construct(std::shared_ptr<ICutsceneService> cutsceneService, std::shared_ptr<Hearthkit::Ui::IUiService> uiService,
                   std::shared_ptr<Pause::IPauseService> pauseService, std::shared_ptr<Hearthkit::Scene::ISceneService> sceneService,
                   std::shared_ptr<Hearthkit::EventBus::IEventBus> eventBus);

    engine::Task<> PlayCutscene(std::shared_ptr<const CutsceneConfiguration> configuration, CutsceneExtraData extraData) override;

private:
    friend struct engine::content::Access;
    static void Describe(engine::content::Fields<ReviveCutsceneController>& f) { f.Base<CutsceneController>(); }
    static engine::Task<> Play(std::shared_ptr<ReviveCutsceneController> self, std::shared_ptr<const CutsceneConfiguration> configuration,
                               CutsceneExtraData extraData);

    std::shared_ptr<Hearthkit::Ui::IUiService> _uiService;
    std::shared_ptr<Pause::IPauseService> _pauseService;
    std::shared_ptr<Hearthkit::Scene::ISceneService> _sceneService;
    std::shared_ptr<Hearthkit::EventBus::IEventBus> _eventBus;
};

} // namespace Tumblewick::Cutscene
