/*
 * Connects button clicks to behaviour for as long as the owning component is enabled. The toggle
 * runs the callback of the clicked button and then swaps which button is active, while the link
 * button opens its address. Each enable stores listener tokens that the matching disable uses for
 * removal.
 */
#include "framework/ui/Components/ButtonToggleComponent.h"

#include "engine/core/ComponentRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/ui/WebLinks.h"

namespace Tumblewick::Ui {

void ButtonToggleComponent::Initialize(std::function<void()> onPressedCallback, std::function<void()> offPressedCallback) {
    // Both callbacks are replaced together, and either may be empty: the click then only swaps the
    // buttons.
    _onPressedCallback = std::move(onPressedCallback);
    _offPressedCallback = std::move(offPressedCallback);
}

void ButtonToggleComponent::SetState(bool isOn) {
    if (auto on = OnButton.Get()) on->GetGameObject()->SetActive(isOn);
    if (auto off = OffButton.Get()) off->GetGameObject()->SetActive(!isOn);
}

void ButtonToggleComponent::OnEnable() {
    std::weak_ptr<ButtonToggleComponent> weak = SharedAs<ButtonToggleComponent>();
    if (auto on = OnButton.Get())
        _onToken = on->OnClick.AddListener([weak] { if (auto self = weak.lock()) self->OnButtonPressed(); });
    if (auto off = OffButton.Get())
        _offToken = off->OnClick.AddListener([weak] { if (auto self = weak.lock()) self->OffButtonPressed(); });
}

void ButtonToggleComponent::OnDisable() {
    // The token removes just this component's listener. Without the removal, each further enable
    // would add another reaction to the same click.
    if (auto on = OnButton.Get()) on->OnClick.RemoveListener(_onToken);
    if (auto off = OffButton.Get()) off->OnClick.RemoveListener(_offToken);
}

void ButtonToggleComponent::OnButtonPressed() {
    if (_onPressedCallback) _onPressedCallback();
    // The swap comes after the callback, so a SetState call made inside the callback is overridden
    // here.
    SetState(false);
}

void ButtonToggleComponent::OffButtonPressed() {
    if (_offPressedCallback) _offPressedCallback();
    SetState(true);
}

void OpenLinkButton::OnEnable() {
    std::weak_ptr<OpenLinkButton> weak = SharedAs<OpenLinkButton>();
    // Url is read at the click, so a later change applies without subscribing again.
    if (auto button = Button.Get())
        _token = button->OnClick.AddListener([weak] { if (auto self = weak.lock()) engine::WebLinks::OpenUrl(self->Url); });
}

void OpenLinkButton::OnDisable() {
    if (auto button = Button.Get()) button->OnClick.RemoveListener(_token);
}

TW_REGISTER_COMPONENT(ButtonToggleComponent);
TW_REGISTER_COMPONENT(OpenLinkButton);

} // namespace Tumblewick::Ui
