/*
 * Opens the pause popup from a HUD click, after asking the game's state at the moment of the
 * press. It doesn't pause anything itself; the popup does that as it opens. The click listener
 * follows the component's enabled state, with its token in _wired.
 */
#include "game/screens/Pause/PauseButtonComponent.h"

#include "engine/content/FieldCodecs.h"
#include "engine/core/ComponentRegistration.h"
#include "engine/di/Container.h"
#include "engine/di/InjectableRegistry.h"
#include "engine/ui/Button.h"
#include "framework/ui/Game/UiLayerConstants.h"
#include "framework/ui/IUiService.h"
#include "game/runner/Gameplay/IGameplayService.h"
#include "game/screens/Pause/PausePopupView.h"
#include "game/services/Pause/IPauseService.h"

namespace Tumblewick::Pause {

void PauseButtonComponent::Construct(std::shared_ptr<Hearthkit::Ui::IUiService> uiService,
                                     std::shared_ptr<Gameplay::IGameplayService> gameplayService,
                                     std::shared_ptr<IPauseService> pauseService) {
    _uiService = std::move(uiService);
    _gameplayService = std::move(gameplayService);
    _pauseService = std::move(pauseService);
}

void PauseButtonComponent::Describe(engine::content::Fields<PauseButtonComponent>& f) {
    f.Base<engine::Component>();
    f.Field("PauseButton", &PauseButtonComponent::_pauseButton);
}

void PauseButtonComponent::OnEnable() {
    auto button = _pauseButton.Get();
    if (!button || _wired) return;
    std::weak_ptr<PauseButtonComponent> weak = WeakAs<PauseButtonComponent>();
    // The weak capture keeps the button from owning this component through its own listener.
    _wired = button->OnClick.AddListener([weak] {
        if (auto self = weak.lock()) self->PausePressed();
    });
}

void PauseButtonComponent::OnDisable() {
    if (!_wired) return;
    if (auto button = _pauseButton.Get()) button->OnClick.RemoveListener(*_wired);
    // Without the reset, OnEnable would take the button for wired and the next showing would have
    // a dead button.
    _wired.reset();
}

void PauseButtonComponent::PausePressed() {
    // A missing gameplay service counts as not racing and blocks the popup, whereas a missing
    // pause service only skips the countdown test.
    if (!_gameplayService || !_gameplayService->InRaceState()) return;
    if (_pauseService && _pauseService->IsCountdownPending()) return;
    engine::Forget(_uiService->OpenUiAsync<PausePopupView>(UiLayerConstants::Popups()));
}

} // namespace Tumblewick::Pause

TW_REGISTER_COMPONENT(Tumblewick::Pause::PauseButtonComponent);
TW_DI_INJECTABLE(Tumblewick::Pause::PauseButtonComponent);
