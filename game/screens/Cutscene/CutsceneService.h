#pragma once
// Loads a cutscene's scene by the cutscene's name, waits until the scene's controller has
// registered, and plays it between CutsceneStartedEvent and CutsceneEndedEvent.
//
// Registrations are signalled per name: a registration wakes only the plays waiting for its name,
// so two cutscenes may be loaded before either plays. Controllers are held weakly: one whose scene
// went away unplayed (a reload, a restart) is replaced by the next registration of its name, while
// a second live controller of one name is refused with an error.
#include <map>
#include <memory>

#include "engine/di/IDisposable.h"
#include "engine/di/Types.h"
#include "engine/tasks/TaskCompletionSource.h"
#include "game/screens/Cutscene/CutsceneConfiguration.h"
#include "game/services/Cutscene/ICutsceneController.h"
#include "game/services/Cutscene/ICutsceneService.h"

namespace Hearthkit::EventBus {
class IEventBus;
}
namespace Hearthkit::Scene {
class ISceneService;
}

namespace Tumblewick::Cutscene {

class CutsceneService final : public ICutsceneService, public engine::di::IDisposable, public std::enable_shared_from_this<CutsceneService> {
public:
    using Interfaces = engine::di::Types<ICutsceneService, engine::di::IDisposable>;
    using Inject = engine::di::Deps<CutsceneConfigurations, Hearthkit::Scene::ISceneService, Hearthkit::EventBus::IEventBus>;
    // ArgumentException when a name has two configurations.
    CutsceneService(std::shared_ptr<CutsceneConfigurations> configurations, std::shared_ptr<Hearthkit::Scene::ISceneService> sceneService,
                    std::shared_ptr<Hearthkit::EventBus::IEventBus> eventBus);

    engine::Task<> LoadCutscene(CutsceneNames name) override;
    engine::Task<> PlayCutscene(CutsceneNames name, CutsceneExtraData extraData) override;
    void RegisterCutsceneController(CutsceneNames name, std::shared_ptr<ICutsceneController> controller) override;
    // Plays still waiting for a registration are abandoned (their frames hold this service).
    void Dispose() override;

    // The configuration of `name`; null, with a warning, when there is none.
    std::shared_ptr<const CutsceneConfiguration> GetCutsceneConfiguration(CutsceneNames name) const;

private:
    static engine::Task<> Load(std::shared_ptr<CutsceneService> self, CutsceneNames name);
    static engine::Task<> Play(std::shared_ptr<CutsceneService> self, CutsceneNames name, CutsceneExtraData extraData);
    // The registered controller of `name` while it lives; null otherwise.
    std::shared_ptr<ICutsceneController> LiveController(CutsceneNames name) const;
    // Completes at the next registration of `name`.
    engine::Task<bool> NextRegistration(CutsceneNames name);

    std::map<CutsceneNames, std::weak_ptr<ICutsceneController>> _cutsceneControllersByName;
    std::map<CutsceneNames, std::shared_ptr<const CutsceneConfiguration>> _cutsceneConfigurationsByName;
    std::map<CutsceneNames, engine::TaskCompletionSource<bool>> _controllerRegistered;
    std::shared_ptr<Hearthkit::Scene::ISceneService> _sceneService;
    std::shared_ptr<Hearthkit::EventBus::IEventBus> _eventBus;
};

} // namespace Tumblewick::Cutscene
