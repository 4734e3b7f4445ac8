#pragma once
// The pause popup's logic: pauses when the popup opens; continue resumes through the countdown;
// quit abandons the run and reloads the game scene, with no cover.
#include <memory>

#include "engine/di/Types.h"
#include "framework/ui/IUiPresenter.h"

namespace Hearthkit::EventBus {
class IEventBus;
}
namespace Hearthkit::Scene {
class ISceneService;
}

namespace Tumblewick::Pause {

class IPauseService;
class IPausePopupView;

class PausePopupPresenter final : public Hearthkit::Ui::IUiPresenter {
public:
    using Inject = engine::di::Deps<IPauseService, Hearthkit::Scene::ISceneService, Hearthkit::EventBus::IEventBus>;
    PausePopupPresenter(std::shared_ptr<IPauseService> pauseService, std::shared_ptr<Hearthkit::Scene::ISceneService> sceneService,
                        std::shared_ptr<Hearthkit::EventBus::IEventBus> eventBus);

    // Held weakly: the view owns its presenter.
    void SetView(std::weak_ptr<IPausePopupView> view) { _pausePopupView = std::move(view); }
    void PauseGame();
    void ContinueButtonPressed();
    // QuitGameEvent, then time scale 1, then the popup closes, then the game scene starts to reload.
    void QuitButtonPressed();

private:
    void ClosePopup();

    std::shared_ptr<IPauseService> _pauseService;
    std::shared_ptr<Hearthkit::Scene::ISceneService> _sceneService;
    std::shared_ptr<Hearthkit::EventBus::IEventBus> _eventBus;
    std::weak_ptr<IPausePopupView> _pausePopupView;
};

} // namespace Tumblewick::Pause
