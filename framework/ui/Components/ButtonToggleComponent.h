#pragma once
// An on/off pair of buttons: the visible one shows the current state; a click reports the old
// state's button and shows the other one.
#include "engine/content/Access.h"
#include "engine/content/Fields.h"
#include "engine/content/Ref.h"
#include "engine/core/Component.h"
#include "engine/ui/Button.h"

#include <functional>

namespace Tumblewick::Ui {

class ButtonToggleComponent final : public engine::Component {
public:
    engine::content::Ref<engine::Button> OnButton;
    engine::content::Ref<engine::Button> OffButton;

    void Initialize(std::function<void()> onPressedCallback, std::function<void()> offPressedCallback);
    void SetState(bool isOn);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend struct engine::content::Access;
    static void Describe(engine::content::Fields<ButtonToggleComponent>& f) {
        f.Base<engine::Component>();
        f.Field("OnButton", &ButtonToggleComponent::OnButton);
        f.Field("OffButton", &ButtonToggleComponent::OffButton);
    }
    void OnButtonPressed();
    void OffButtonPressed();

    std::function<void()> _onPressedCallback, _offPressedCallback;
    engine::ButtonClickedEvent::Token _onToken = 0, _offToken = 0;
};

// A button that asks the platform to open its web address (http and https only).
class OpenLinkButton final : public engine::Component {
public:
    engine::content::Ref<engine::Button> Button;
    std::string Url;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend struct engine::content::Access;
    static void Describe(engine::content::Fields<OpenLinkButton>& f) {
        f.Base<engine::Component>();
        f.Field("Button", &OpenLinkButton::Button);
        f.Field("Url", &OpenLinkButton::Url);
    }
    engine::ButtonClickedEvent::Token _token = 0;
};

} // namespace Tumblewick::Ui
