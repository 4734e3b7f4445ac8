#pragma once
// The Intro cutscene, which starts the run: sequence with the intro music (the whole of it less
// 2 s, or 800 ms when skipped), cover, gameplay music, unload, uncover, then StartGameEvent,
// awaited. The extra data's "skip_intro" (a boolean, read through its text) skips it; absent, the
// Intro is not skipped.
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
namespace Tumblewick::Audio {
class IAudioService;
}

namespace Tumblewick::Cutscene {

class IntroCutsceneController final : public CutsceneController {
public:
    static constexpr const char* SkipIntroKey = "skip_intro";
    static constexpr int SkippedWaitMilliseconds = 800;

    using Inject = engine::di::Deps<ICutsceneService, Hearthkit::Ui::IUiService, Audio::IAudioService, Hearthkit::Scene::ISceneService,
                                    Hearthkit::EventBus::IEventBus>;
    void Construct(std::shared_ptr<ICutsceneService> cutsceneService, std::shared_ptr<Hearthkit::Ui::IUiService> uiService,
                   std::shared_ptr<Audio::IAudioService> audioService, std::shared_ptr<Hearthkit::Scene::ISceneService> sceneService,
                   std::shared_ptr<Hearthkit::EventBus::IEventBus> eventBus);

    engine::Task<> PlayCutscene(std::shared_ptr<const CutsceneConfiguration> configuration, CutsceneExtraData extraData) override;

private:
    friend struct engine::content::Access;
    static void Describe(engine::content::Fields<IntroCutsceneController>& f) { f.Base<CutsceneController>(); }
    static engine::Task<> Play(std::shared_ptr<IntroCutsceneController> self, std::shared_ptr<const CutsceneConfiguration> configuration,
                               CutsceneExtraData extraData);

    std::shared_ptr<Hearthkit::Ui::IUiService> _uiService;
    std::shared_ptr<Audio::IAudioService> _audioService;
    std::shared_ptr<Hearthkit::Scene::ISceneService> _sceneService;
    std::shared_ptr<Hearthkit::EventBus::IEventBus> _eventBus;
};

} // namespace Tumblewick::Cutscene
