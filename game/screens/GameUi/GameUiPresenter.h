#pragma once
// The game view's logic: hides the menu when a run starts and reads the run's goal, shows the in-run
// container while the hero runs and hides it at death, finish and cutscenes (the run-end ones
// excepted), moves the goal counter row by row, and hides the menu while the power-up upgrade screen
// is open. Subscribed from the view's opening to its closing, so a closed view's presenter receives
// nothing; the view and its presenter outlive reloads of the game scene.
#include <memory>

#include "engine/di/Types.h"
#include "framework/core/EventBus/IEventListener.h"
#include "framework/ui/IUiPresenter.h"
#include "framework/ui/IUiService.h"
#include "game/runner/Gameplay/Events/CharacterDeathEvent.h"
#include "game/runner/Gameplay/Events/CharacterReachedNewRow.h"
#include "game/runner/Gameplay/Events/FinishGameEvent.h"
#include "game/runner/Gameplay/Events/ResumeGameEvent.h"
#include "game/runner/Gameplay/Events/StartGameEvent.h"
#include "game/runner/Gameplay/Intro/Events/StartIntroEvent.h"
#include "game/services/Cutscene/CutsceneNames.h"
#include "game/services/Cutscene/Events/CutsceneEndedEvent.h"
#include "game/services/Cutscene/Events/CutsceneStartedEvent.h"

namespace Hearthkit::EventBus {
class IEventBus;
}
namespace Tumblewick::Level {
class ILevelService;
}

namespace Tumblewick::Ui {

class IGameUiView;

class GameUiPresenter final : public Hearthkit::Ui::IUiPresenter,
                              public Hearthkit::EventBus::IEventListener<Gameplay::Intro::Events::StartIntroEvent>,
                              public Hearthkit::EventBus::IEventListener<Gameplay::Events::CharacterDeathEvent>,
                              public Hearthkit::EventBus::IEventListener<Gameplay::Events::CharacterReachedNewRow>,
                              public Hearthkit::EventBus::IEventListener<Gameplay::Events::StartGameEvent>,
                              public Hearthkit::EventBus::IEventListener<Gameplay::Events::FinishGameEvent>,
                              public Hearthkit::EventBus::IEventListener<Gameplay::Events::ResumeGameEvent>,
                              public Hearthkit::EventBus::IEventListener<Cutscene::Events::CutsceneStartedEvent>,
                              public Hearthkit::EventBus::IEventListener<Cutscene::Events::CutsceneEndedEvent>,
                              public std::enable_shared_from_this<GameUiPresenter> {
public:
    // The UI definition name of the power-up upgrade screen.
    static constexpr const char* PowerupUpgradePanelName = "PowerupUpgradePanel";

    using Inject = engine::di::Deps<Hearthkit::EventBus::IEventBus, Level::ILevelService, Hearthkit::Ui::IUiService>;
    GameUiPresenter(std::shared_ptr<Hearthkit::EventBus::IEventBus> eventBus, std::shared_ptr<Level::ILevelService> levelService,
                    std::shared_ptr<Hearthkit::Ui::IUiService> uiService);

    // Held weakly: the view owns its presenter.
    void Init(std::weak_ptr<IGameUiView> gameUiView) { _gameUiView = std::move(gameUiView); }

    // Eight bus listeners, then the UI service's opening and closed handlers. Adding while already
    // added does nothing, so each handler is registered once however often the view opens.
    void AddListeners();
    void RemoveListeners();

    void InitializeRunGoal();
    void UpdateRunGoal(int z);
    static bool IsRunEndCutscene(Cutscene::CutsceneNames name);

    // The goal counter's values at row z of a level of `levelLength` rows whose goal is `metersGoal`:
    // the fill is z / length in single precision, the amount (goal x z) / length with the product in
    // 64 bits, truncated toward zero. A length at or below 0 gives 0 and 0.
    struct RunGoal {
        float Percentage = 0.f;
        int Meters = 0;
    };
    static RunGoal ComputeRunGoal(int z, int levelLength, int metersGoal);

    engine::Task<> OnEvent(Gameplay::Intro::Events::StartIntroEvent e) override;
    engine::Task<> OnEvent(Gameplay::Events::CharacterDeathEvent e) override;
    engine::Task<> OnEvent(Gameplay::Events::CharacterReachedNewRow e) override;
    engine::Task<> OnEvent(Gameplay::Events::StartGameEvent e) override;
    engine::Task<> OnEvent(Gameplay::Events::FinishGameEvent e) override;
    engine::Task<> OnEvent(Gameplay::Events::ResumeGameEvent e) override;
    engine::Task<> OnEvent(Cutscene::Events::CutsceneStartedEvent e) override;
    engine::Task<> OnEvent(Cutscene::Events::CutsceneEndedEvent e) override;

private:
    void UiServiceOnOnUiOpeningEvent(const Hearthkit::Ui::UiDefinitionPtr& view);
    void UiServiceOnOnUiClosedEvent(const Hearthkit::Ui::UiDefinitionPtr& view);
    void SetGameplayContainer(bool value);
    void SetMenuContainer(bool value);

    std::shared_ptr<Hearthkit::EventBus::IEventBus> _eventBus;
    std::shared_ptr<Level::ILevelService> _levelService;
    std::shared_ptr<Hearthkit::Ui::IUiService> _uiService;
    std::weak_ptr<IGameUiView> _gameUiView;
    int _levelLength = 0;
    int _metersGoal = 0;
    bool _listening = false;
    Hearthkit::Ui::UiEvent::Token _openingToken = 0;
    Hearthkit::Ui::UiEvent::Token _closedToken = 0;
};

} // namespace Tumblewick::Ui
