/*
 * Couples the common cutscene controller interface to a coroutine that can outlive the call which
 * started it. The injected services are set by Construct and then read at the steps of Play, so
 * Construct has to come before PlayCutscene.
 */
#pragma once
// The run-end cutscenes (EndCity, EndHighway): sequence, cover on the Transition layer, unload,
// then both finish events (the level-won popup opens under the cover), then uncover.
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

namespace Tumblewick::Cutscene {

class RunEndCutsceneController final : public CutsceneController {
public:
    using Inject = engine::di::Deps<ICutsceneService, Hearthkit::Ui::IUiService, Hearthkit::Scene::ISceneService, Hearthkit::EventBus::IEventBus>;
    void Construct(std::shared_ptr<ICutsceneService> cutsceneService, std::shared_ptr<Hearthkit::Ui::IUiService> uiService,
                   std::shared_ptr<Hearthkit::Scene::ISceneService> sceneService, std::shared_ptr<Hearthkit::EventBus::IEventBus> eventBus);

    engine::Task<> PlayCutscene(std::shared_ptr<const CutsceneConfiguration> configuration, CutsceneExtraData extraData) override;

private:
    friend struct engine::content::Access;
    // Only the base's fields are described: the services come from Construct, not from content.
    static void Describe(engine::content::Fields<RunEndCutsceneController>& f) { f.Base<CutsceneController>(); }
    // Takes both pointers by value because a coroutine keeps copies of such parameters, while
    // references could dangle after the first wait.
    static engine::Task<> Play(std::shared_ptr<RunEndCutsceneController> self, std::shared_ptr<const CutsceneConfiguration> configuration);

    std::shared_ptr<Hearthkit::Ui::IUiService> _uiService;
    std::shared_ptr<Hearthkit::Scene::ISceneService> _sceneService;
    std::shared_ptr<Hearthkit::EventBus::IEventBus> _eventBus;
};

} // namespace Tumblewick::Cutscene
