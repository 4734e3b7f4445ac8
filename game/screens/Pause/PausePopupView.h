#pragma once
// The pause popup: pauses the game as it starts to open; its close and continue buttons resume
// through the countdown, its quit button abandons the run. Buttons are wired while it is open.
#include <memory>
#include <vector>

#include "engine/content/Ref.h"
#include "engine/core/Signal.h"
#include "engine/di/Types.h"
#include "framework/ui/View/UiView.h"
#include "game/screens/Pause/IPausePopupView.h"

namespace engine {
class Button;
}

namespace Tumblewick::Pause {

class PausePopupPresenter;

class PausePopupView final : public Hearthkit::Ui::View::UiView, public IPausePopupView {
public:
    using Inject = engine::di::Deps<PausePopupPresenter>;
    void Construct(std::shared_ptr<PausePopupPresenter> pausePopupPresenter) { _pausePopupPresenter = std::move(pausePopupPresenter); }

    void ClosePopup() override { Close(); }

protected:
    void OnClosed() override;
    void OnLoaded() override;
    void OnOpened() override;
    void OnOpening() override;

private:
    friend struct engine::content::Access;
    static void Describe(engine::content::Fields<PausePopupView>& f);
    void Wire(const engine::content::Ref<engine::Button>& button, void (PausePopupPresenter::*pressed)());

    engine::content::Ref<engine::Button> _closeButton;
    engine::content::Ref<engine::Button> _continueButton;
    engine::content::Ref<engine::Button> _quitButton;
    std::shared_ptr<PausePopupPresenter> _pausePopupPresenter;
    struct Wiring {
        std::weak_ptr<engine::Button> Button;
        engine::Signal<>::Token Token;
    };
    std::vector<Wiring> _wired;
};

} // namespace Tumblewick::Pause
