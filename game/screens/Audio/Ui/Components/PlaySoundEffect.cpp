/*
 * Hooks one callback to either a view event or a button click, as the trigger selects, and plays
 * the cue named by the sound key. OnEnable finds the view and button on the same object and keeps
 * weak references with the subscription handle. OnDisable uses these to remove exactly what was
 * added. The cue name is looked up at play time, so a changed key takes effect without subscribing
 * again.
 */
#include "game/screens/Audio/Ui/Components/PlaySoundEffect.h"

#include "engine/content/EnumNames.h"
#include "engine/content/FieldCodecs.h"
#include "engine/core/ComponentRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/di/Container.h"
#include "engine/di/InjectableRegistry.h"
#include "engine/ui/Button.h"
#include "framework/ui/View/UiView.h"

namespace Tumblewick::Audio::Ui::Components {

using Hearthkit::Ui::View::UiView;

void PlaySoundEffect::OnEnable() {
    auto view = GetComponent<UiView>();
    auto button = GetComponent<engine::Button>();
    _uiView = view;
    _button = button;
    // The callback is stored in the view or button, so it holds the component weakly and does not
    // keep it alive.
    std::weak_ptr<PlaySoundEffect> weak = SharedAs<PlaySoundEffect>();
    // Accepts and ignores whatever arguments an event passes, so one callback fits all five
    // triggers.
    auto play = [weak](auto&&...) {
        if (auto self = weak.lock()) self->PlaySound();
    };
    if (view) {
        switch (_trigger) {
        case Triggers::OnUiOpening: _viewSubscription = view->OnUiOpeningEvent.Add(play); break;
        case Triggers::OnUiOpened: _viewSubscription = view->OnUiOpenedEvent.Add(play); break;
        case Triggers::OnUiClosing: _viewSubscription = view->OnUiClosingEvent.Add(play); break;
        case Triggers::OnUiClosed: _viewSubscription = view->OnUiClosedEvent.Add(play); break;
        // The click is handled below, since it needs the button and not a view.
        case Triggers::OnButtonClick: break;
        }
    }
    if (button && _trigger == Triggers::OnButtonClick) _clickSubscription = button->OnClick.AddListener(play);
}

void PlaySoundEffect::OnDisable() {
    if (auto view = _uiView.lock(); view && _viewSubscription) {
        // The handle belongs to the event chosen in OnEnable, so _trigger must keep its value
        // while the component is enabled.
        switch (_trigger) {
        case Triggers::OnUiOpening: view->OnUiOpeningEvent.Remove(_viewSubscription); break;
        case Triggers::OnUiOpened: view->OnUiOpenedEvent.Remove(_viewSubscription); break;
        case Triggers::OnUiClosing: view->OnUiClosingEvent.Remove(_viewSubscription); break;
        case Triggers::OnUiClosed: view->OnUiClosedEvent.Remove(_viewSubscription); break;
        case Triggers::OnButtonClick: break;
        }
    }
    if (auto button = _button.lock(); button && _clickSubscription) button->OnClick.RemoveListener(_clickSubscription);
    // Zero stands for no subscription, so a further disable removes nothing.
    _viewSubscription = 0;
    _clickSubscription = 0;
}

void PlaySoundEffect::PlaySound() {
    // A key left at None asks for a cue named "None", which no bank holds.
    const std::string* name = DescribeEnum(_soundKey).NameOf(_soundKey);
    // A key value without a name gives null and plays nothing.
    if (_audioService && name) _audioService->PlaySfx(*name);
}

void PlaySoundEffect::Describe(engine::content::Fields<PlaySoundEffect>& f) {
    f.Base<engine::Component>();
    f.Field("SoundKey", &PlaySoundEffect::_soundKey);
    f.Field("Trigger", &PlaySoundEffect::_trigger);
}

TW_REGISTER_COMPONENT(PlaySoundEffect);
TW_DI_INJECTABLE(PlaySoundEffect);

} // namespace Tumblewick::Audio::Ui::Components
