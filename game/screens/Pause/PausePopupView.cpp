/*
 * Connects the popup's life cycle and buttons to its presenter, which holds the logic. Loading
 * hands over the view, opening triggers the pause, and the buttons are live from OnOpened to
 * OnClosed. Each connection is kept in _wired with its button, so closing undoes just those that
 * were made.
 */
#include "game/screens/Pause/PausePopupView.h"

#include "engine/content/FieldCodecs.h"
#include "engine/core/ComponentRegistration.h"
#include "engine/di/Container.h"
#include "engine/di/InjectableRegistry.h"
#include "engine/ui/Button.h"
#include "game/screens/Pause/PausePopupPresenter.h"

namespace Tumblewick::Pause {

void PausePopupView::Describe(engine::content::Fields<PausePopupView>& f) {
    f.Base<Hearthkit::Ui::View::UiView>();
    f.Field("CloseButton", &PausePopupView::_closeButton);
    f.Field("ContinueButton", &PausePopupView::_continueButton);
    f.Field("QuitButton", &PausePopupView::_quitButton);
}

void PausePopupView::OnLoaded() {
    if (_pausePopupPresenter) _pausePopupPresenter->SetView(WeakAs<IPausePopupView>());
}

void PausePopupView::OnOpening() {
    if (_pausePopupPresenter) _pausePopupPresenter->PauseGame();
}

void PausePopupView::OnOpened() {
    // Close and continue share one action, so dismissing the popup also resumes the game.
    Wire(_closeButton, &PausePopupPresenter::ContinueButtonPressed);
    Wire(_continueButton, &PausePopupPresenter::ContinueButtonPressed);
    Wire(_quitButton, &PausePopupPresenter::QuitButtonPressed);
}

void PausePopupView::OnClosed() {
    for (auto& wiring : _wired)
        if (auto button = wiring.Button.lock()) button->OnClick.RemoveListener(wiring.Token);
    _wired.clear();
}

// Doesn't look for an earlier listener, so each OnOpened needs its OnClosed before the next, or
// one press would run the action twice.
void PausePopupView::Wire(const engine::content::Ref<engine::Button>& ref, void (PausePopupPresenter::*pressed)()) {
    auto button = ref.Get();
    if (!button || !_pausePopupPresenter) return;
    std::weak_ptr<PausePopupPresenter> presenter = _pausePopupPresenter;
    const auto token = button->OnClick.AddListener([presenter, pressed] {
        if (auto p = presenter.lock()) (p.get()->*pressed)();
    });
    _wired.push_back({button, token});
}

} // namespace Tumblewick::Pause

TW_REGISTER_COMPONENT(Tumblewick::Pause::PausePopupView);
TW_DI_INJECTABLE(Tumblewick::Pause::PausePopupView);
