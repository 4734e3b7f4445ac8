/*
 * Shows the coins of a won run and leads back to the game scene when the claim button is pressed.
 * Opening starts the music and wires the button, and closing removes the listener by the token in
 * _wired. The press doesn't close the popup itself: a callback does so once the reload's cover is
 * open.
 */
#include "game/screens/GameUi/LevelWonPopupView.h"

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
#include "game/services/Audio/AudioConstants.h"
#include "game/services/Audio/IAudioService.h"

namespace Tumblewick::Ui {

void LevelWonPopupView::Construct(std::shared_ptr<Hearthkit::Ui::IUiService> uiService,
                                  std::shared_ptr<Hearthkit::Scene::ISceneService> sceneService,
                                  std::shared_ptr<Audio::IAudioService> audioService) {
    _uiService = std::move(uiService);
    _sceneService = std::move(sceneService);
    _audioService = std::move(audioService);
}

void LevelWonPopupView::Describe(engine::content::Fields<LevelWonPopupView>& f) {
    f.Base<Hearthkit::Ui::View::UiView>();
    f.Field("CoinsText", &LevelWonPopupView::_coinsText);
    f.Field("ClaimButton", &LevelWonPopupView::_claimButton);
}

void LevelWonPopupView::OnSetUiData() {
    // Missing data shows as 0. The count is only displayed, not stored, and the claim credits
    // nothing.
    if (auto text = _coinsText.Get()) text->SetText(std::to_string(UiData ? UiData->CoinsWon : 0));
}

void LevelWonPopupView::OnOpened() {
    // Stands before the wiring check, so the music is requested even when there is no button to
    // wire.
    if (_audioService) _audioService->PlayMusic(Audio::AudioConstants::MusicWin);
    auto button = _claimButton.Get();
    if (!button || _wired) return;
    std::weak_ptr<LevelWonPopupView> weak = WeakAs<LevelWonPopupView>();
    // The button's signal keeps this lambda, so the view is captured weakly: the listener doesn't
    // prolong its life, and a late click finds nothing to call.
    _wired = button->OnClick.AddListener([weak] {
        if (auto self = weak.lock()) self->ClaimButtonPressed();
    });
}

void LevelWonPopupView::OnClosed() {
    if (!_wired) return;
    if (auto button = _claimButton.Get()) button->OnClick.RemoveListener(*_wired);
    _wired.reset();
}

void LevelWonPopupView::ClaimButtonPressed() {
    if (_audioService) _audioService->PlayMusic(Audio::AudioConstants::MusicMenu);
    if (!_uiService || !_sceneService) return;
    std::weak_ptr<LevelWonPopupView> weak = WeakAs<LevelWonPopupView>();
    // If the popup is gone before the cover has opened, the callback does nothing and the reload
    // still goes ahead.
    engine::Forget(TransitionPopupView::ReloadGameSceneBehindCover(_uiService, _sceneService, [weak] {
        if (auto self = weak.lock()) self->Close();
    }));
}

} // namespace Tumblewick::Ui

TW_REGISTER_COMPONENT(Tumblewick::Ui::LevelWonPopupView);
TW_DI_INJECTABLE(Tumblewick::Ui::LevelWonPopupView);
