#pragma once
// What the Bike and Ferret cutscenes do, played mid-run by the cutscene game action: pause, play
// the sequence for its whole seconds, cover, unload the scene, uncover, resume without countdown.
#include <memory>

#include "game/screens/Cutscene/CutsceneController.h"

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

class PausingCutsceneController : public CutsceneController {
public:
    using Inject = engine::di::Deps<ICutsceneService, Hearthkit::Ui::IUiService, Pause::IPauseService, Hearthkit::Scene::ISceneService>;
    void Construct(std::shared_ptr<ICutsceneService> cutsceneService, std::shared_ptr<Hearthkit::Ui::IUiService> uiService,
                   std::shared_ptr<Pause::IPauseService> pauseService, std::shared_ptr<Hearthkit::Scene::ISceneService> sceneService);

    engine::Task<> PlayCutscene(std::shared_ptr<const CutsceneConfiguration> configuration, CutsceneExtraData extraData) override;

protected:
    friend struct engine::content::Access;
    static void Describe(engine::content::Fields<PausingCutsceneController>& f) { f.Base<CutsceneController>(); }

private:
    static engine::Task<> Play(std::shared_ptr<PausingCutsceneController> self, std::shared_ptr<const CutsceneConfiguration> configuration);

    std::shared_ptr<Hearthkit::Ui::IUiService> _uiService;
    std::shared_ptr<Pause::IPauseService> _pauseService;
    std::shared_ptr<Hearthkit::Scene::ISceneService> _sceneService;
};

// The Bike cutscene.
class BikeCutsceneController final : public PausingCutsceneController {
    friend struct engine::content::Access;
    static void Describe(engine::content::Fields<BikeCutsceneController>& f) { f.Base<PausingCutsceneController>(); }
};

// The Ferret cutscene.
class FerretCutsceneController final : public PausingCutsceneController {
    friend struct engine::content::Access;
    static void Describe(engine::content::Fields<FerretCutsceneController>& f) { f.Base<PausingCutsceneController>(); }
};

} // namespace Tumblewick::Cutscene
