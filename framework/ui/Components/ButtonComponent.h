#pragma once
// The button wrapper screens use: one run-time action, a label (plain or localized) and an event
// raised with the interactable flag whenever it is changed through this wrapper.
#include "engine/content/Access.h"
#include "engine/content/Fields.h"
#include "engine/content/Ref.h"
#include "engine/core/Component.h"
#include "engine/core/Signal.h"
#include "engine/core/Transform.h"
#include "engine/di/Types.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Graphics.h"
#include "framework/services/Localization/ILocalizationService.h"

#include <functional>
#include <memory>
#include <string>

namespace Hearthkit::Ui::Components {

class ButtonComponent final : public engine::Component {
public:
    using Inject = engine::di::Deps<engine::di::Optional<Localization::ILocalizationService>>;
    void Construct(std::shared_ptr<Localization::ILocalizationService> localizationService) {
        _localizationService = std::move(localizationService);
    }

    engine::Signal<bool> OnInteractableStateChanged;

    std::shared_ptr<engine::Button> Button() const { return _button.Get(); }
    std::shared_ptr<engine::Image> ButtonImage() const { return _buttonImage.Get(); }
    std::shared_ptr<engine::Text> ButtonLabel() const { return _buttonLabel.Get(); }
    void SetParts(const std::shared_ptr<engine::Button>& button, const std::shared_ptr<engine::Image>& image,
                  const std::shared_ptr<engine::Text>& label) {
        _button.Set(button);
        _buttonImage.Set(image);
        _buttonLabel.Set(label);
    }

    // Drops every run-time click listener (authored ones stay) and adds one that runs `action`.
    void SetAction(std::function<void()> action);
    void SetButtonInteractionState(bool isInteractable);
    void ToggleButtonInteractionState();
    void SetLabel(const std::string& text);
    // The translation of `key`, or the key itself without a localization service.
    void SetLabelLocalized(const std::string& key);

private:
    friend struct engine::content::Access;
    static void Describe(engine::content::Fields<ButtonComponent>& f) {
        f.Base<engine::Component>();
        f.Field("Button", &ButtonComponent::_button);
        f.Field("ButtonImage", &ButtonComponent::_buttonImage);
        f.Field("ButtonLabel", &ButtonComponent::_buttonLabel);
    }
    void RaiseChanged();

    engine::content::Ref<engine::Button> _button;
    engine::content::Ref<engine::Image> _buttonImage;
    engine::content::Ref<engine::Text> _buttonLabel;
    std::shared_ptr<Localization::ILocalizationService> _localizationService;
};

// The look of a button while it is not interactable: materials, sprite and (optionally) colour,
// swapped in and back on the changes that ButtonComponent reports while this is enabled.
class ButtonInactiveComponent final : public engine::Component {
public:
    bool ChangeButtonSpriteColor = false;
    std::shared_ptr<engine::Material> InactiveButtonMaterial;
    std::shared_ptr<engine::Sprite> InactiveButtonSprite;
    engine::Color InactiveButtonSpriteColor{1.f, 1.f, 1.f, 1.f};
    std::shared_ptr<engine::Material> InactiveLabelMaterial;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend struct engine::content::Access;
    static void Describe(engine::content::Fields<ButtonInactiveComponent>& f);
    void OnInteractableChanged(bool interactable);

    std::weak_ptr<ButtonComponent> _buttonComponent;
    std::shared_ptr<engine::Material> _defaultButtonMaterial;
    std::shared_ptr<engine::Material> _defaultLabelMaterial;
    engine::Color _defaultSpriteColor;
    std::uint64_t _subscription = 0;
};

// The pressed look: on pointer-down the pressed sprite, some objects hidden and the content lowered
// by ContentOffsetWhenPressed; undone on pointer-up. Both only while the button is interactable, so
// a button made non-interactable while held keeps the pressed look until a later release.
class ButtonPressedComponent final : public engine::Component {
public:
    std::shared_ptr<engine::Sprite> ButtonPressedSprite;
    float ContentOffsetWhenPressed = 10.f;
    engine::content::Ref<engine::Transform> ContentTransform;
    std::vector<engine::content::Ref<engine::GameObject>> ObjectsToDisableWhilePressed;

    void AssignEventTriggerEvents();
    void FixPositionClick();
    void FixPositionRelease();
    bool IsClicked() const { return _isClicked; }

protected:
    void Start() override;

private:
    friend struct engine::content::Access;
    static void Describe(engine::content::Fields<ButtonPressedComponent>& f);
    void AddPointerEnter();
    void AddPointerExit();
    bool Interactable() const;

    std::weak_ptr<engine::Button> _button;
    std::weak_ptr<ButtonComponent> _buttonComponent;
    std::weak_ptr<engine::EventTrigger> _eventTrigger;
    engine::Vector3 _initialContentPosition;
    bool _isClicked = false;
};

} // namespace Hearthkit::Ui::Components
