/*
 * Ends a run from a popup: the coin count comes with the screen data, waits in _coinsWon and is
 * paid out when the close button is pressed. Opening pauses the game, and the press undoes that
 * before it starts the reload. The click listener lives from OnOpened to OnClosed, with its token
 * in _wired.
 */
#include "game/screens/GameUi/KeepPlayingPopupView.h"

#include <string>

#include "engine/content/FieldCodecs.h"
#include "engine/core/ComponentRegistration.h"
#include "engine/di/Container.h"
#include "engine/di/InjectableRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphics.h"
#include "framework/services/Scene/ISceneService.h"
#include "framework/ui/IUiService.h"
#include "game/screens/GameUi/TransitionPopupView.h"
#include "game/services/Pause/IPauseService.h"
#include "game/services/Player/IUserService.h"

namespace Tumblewick::Ui {

void KeepPlayingPopupView::Construct(std::shared_ptr<Pause::IPauseService> pauseService,
                                     std::shared_ptr<Hearthkit::Scene::ISceneService> sceneService,
                                     std::shared_ptr<Player::IUserService> userService, std::shared_ptr<Hearthkit::Ui::IUiService> uiService) {
    _pauseService = std::move(pauseService);
    _sceneService = std::move(sceneService);
    _userService = std::move(userService);
    _uiService = std::move(uiService);
}

void KeepPlayingPopupView::Describe(engine::content::Fields<KeepPlayingPopupView>& f) {
    f.Base<Hearthkit::Ui::View::UiView>();
    f.Field("CoinsText", &KeepPlayingPopupView::_coinsText);
    f.Field("CloseButton", &KeepPlayingPopupView::_closeButton);
}

void KeepPlayingPopupView::OnSetUiData() {
    // The count is copied into a member so that the payout uses the number the label shows.
    if (UiData) _coinsWon = UiData->CoinsWon;
    if (auto text = _coinsText.Get()) text->SetText(std::to_string(_coinsWon));
}

void KeepPlayingPopupView::OnOpening() {
    if (_pauseService) _pauseService->SetPause(true, true);
}

void KeepPlayingPopupView::OnOpened() {
    auto button = _closeButton.Get();
    // A held token means the listener is in place; a second one would make a single press credit
    // the coins twice.
    if (!button || _wired) return;
    std::weak_ptr<KeepPlayingPopupView> weak = WeakAs<KeepPlayingPopupView>();
    _wired = button->OnClick.AddListener([weak] {
        if (auto self = weak.lock()) self->CloseButtonPressed();
    });
}

void KeepPlayingPopupView::OnClosed() {
    if (!_wired) return;
    // The button may be gone by now, but the token is dropped either way, so the next OnOpened can
    // wire again.
    if (auto button = _closeButton.Get()) button->OnClick.RemoveListener(*_wired);
    _wired.reset();
}

void KeepPlayingPopupView::CloseButtonPressed() {
    if (_pauseService) _pauseService->SetPause(false, false);
    Close();
    if (_coinsWon > 0 && _userService) _userService->UpdateAmountSoftCurrency(_coinsWon);
    // The reload runs on after this method returns and is given its own pointers to both services,
    // so it doesn't depend on the closed popup.
    if (_uiService && _sceneService) engine::Forget(TransitionPopupView::ReloadGameSceneBehindCover(_uiService, _sceneService));
}

} // namespace Tumblewick::Ui

TW_REGISTER_COMPONENT(Tumblewick::Ui::KeepPlayingPopupView);
TW_DI_INJECTABLE(Tumblewick::Ui::KeepPlayingPopupView);
