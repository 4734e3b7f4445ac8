/*
 * Turns a click into a StartIntroEvent on the bus. The listener lasts from OnEnable until a press
 * or OnDisable, whichever comes first; both go through Unwire, which does nothing when no token is
 * held.
 */
#include "game/screens/GameUi/PlayButtonComponent.h"

#include "engine/content/FieldCodecs.h"
#include "engine/core/ComponentRegistration.h"
#include "engine/di/Container.h"
#include "engine/di/InjectableRegistry.h"
#include "engine/ui/Button.h"
#include "framework/core/EventBus/IEventBus.h"
#include "game/runner/Gameplay/Intro/Events/StartIntroEvent.h"

namespace Tumblewick::Ui {

void PlayButtonComponent::Describe(engine::content::Fields<PlayButtonComponent>& f) {
    f.Base<engine::Component>();
    f.Field("PlayButton", &PlayButtonComponent::_playButton);
}

void PlayButtonComponent::OnEnable() {
    auto button = _playButton.Get();
    // Enabling again with the token still held must not add a second listener, or one press would
    // send two events.
    if (!button || _wired) return;
    std::weak_ptr<PlayButtonComponent> weak = WeakAs<PlayButtonComponent>();
    _wired = button->OnClick.AddListener([weak] {
        if (auto self = weak.lock()) self->PlayButtonPressed();
    });
}

void PlayButtonComponent::OnDisable() { Unwire(); }

void PlayButtonComponent::Unwire() {
    if (!_wired) return;
    if (auto button = _playButton.Get()) button->OnClick.RemoveListener(*_wired);
    _wired.reset();
}

void PlayButtonComponent::PlayButtonPressed() {
    // Comes before the dispatch, so a handler that disables this component leaves OnDisable with
    // nothing to remove.
    Unwire();
    if (_eventBus) engine::Forget(_eventBus->Dispatch(Gameplay::Intro::Events::StartIntroEvent{}));
}

} // namespace Tumblewick::Ui

TW_REGISTER_COMPONENT(Tumblewick::Ui::PlayButtonComponent);
TW_DI_INJECTABLE(Tumblewick::Ui::PlayButtonComponent);
