/*
 * Runs a button's click action and interactable flag, and the two looks that depend on them.
 * Changes made through ButtonComponent raise a signal, which ButtonInactiveComponent follows while
 * enabled to swap the button's appearance. ButtonPressedComponent does not use that signal: it
 * reacts to pointer events and asks the engine button whether it is interactable. Both look
 * components find ButtonComponent through GetComponent and hold it weakly, so each use has to lock
 * it first. They also share the image's override sprite, where the later write wins.
 */
#include "framework/ui/Components/ButtonComponent.h"

#include "engine/core/ComponentRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/di/Container.h"
#include "engine/di/InjectableRegistry.h"

namespace Hearthkit::Ui::Components {

void ButtonComponent::SetAction(std::function<void()> action) {
    auto button = Button();
    if (!button) return;
    button->OnClick.RemoveAllListeners();
    // An empty function adds nothing, so passing one simply clears the previous run-time action.
    if (action) button->OnClick.AddListener(std::move(action));
}

void ButtonComponent::RaiseChanged() {
    auto button = Button();
    // The flag is not compared with its former value, so setting the same state twice raises
    // twice. Without a button there is no state to report and nothing is raised.
    if (button && OnInteractableStateChanged.Count() > 0) OnInteractableStateChanged.Raise(button->Interactable);
}

void ButtonComponent::SetButtonInteractionState(bool isInteractable) {
    if (auto button = Button()) button->Interactable = isInteractable;
    RaiseChanged();
}

void ButtonComponent::ToggleButtonInteractionState() {
    // The flip is written before the raise, so listeners receive the new value.
    if (auto button = Button()) button->Interactable = !button->Interactable;
    RaiseChanged();
}

void ButtonComponent::SetLabel(const std::string& text) {
    if (auto label = ButtonLabel()) label->SetText(text);
}

void ButtonComponent::SetLabelLocalized(const std::string& key) {
    SetLabel(_localizationService ? _localizationService->GetTranslation(key) : key);
}

void ButtonInactiveComponent::Awake() {
    _buttonComponent = GetComponent<ButtonComponent>();
    auto component = _buttonComponent.lock();
    if (!component) return;
    // The normal look is captured once, before any swap; captured later, it could record the
    // inactive look as the one to restore.
    if (auto label = component->ButtonLabel()) _defaultLabelMaterial = label->FontSharedMaterial();
    if (auto image = component->ButtonImage()) {
        _defaultButtonMaterial = image->Material();
        _defaultSpriteColor = image->Color;
    }
}

void ButtonInactiveComponent::OnEnable() {
    auto component = _buttonComponent.lock();
    if (!component) return;
    // The signal stores this callback, so a weak pointer keeps the subscription from holding the
    // component alive.
    std::weak_ptr<ButtonInactiveComponent> weak = SharedAs<ButtonInactiveComponent>();
    _subscription = component->OnInteractableStateChanged.Add([weak](bool interactable) {
        if (auto self = weak.lock()) self->OnInteractableChanged(interactable);
    });
}

void ButtonInactiveComponent::OnDisable() {
    // A successful lock shows only that the object is still in memory, so IsAlive is asked as well
    // before its signal is touched.
    if (auto component = _buttonComponent.lock(); component && component->IsAlive())
        component->OnInteractableStateChanged.Remove(_subscription);
}

void ButtonInactiveComponent::OnInteractableChanged(bool interactable) {
    auto component = _buttonComponent.lock();
    if (!component) return;
    auto image = component->ButtonImage();
    auto label = component->ButtonLabel();
    if (interactable) {
        if (image) {
            // Restoring writes the captured values whether or not an inactive counterpart was set,
            // which also discards material or colour changes made since Awake.
            image->SetMaterial(_defaultButtonMaterial);
            image->Color = _defaultSpriteColor;
            image->SetOverrideSprite(nullptr);
        }
        if (label) label->SetFontSharedMaterial(_defaultLabelMaterial);
        return;
    }
    // Each part is optional. With only InactiveButtonSprite set, the sprite changes while both
    // materials and the colour stay as they are.
    if (image && InactiveButtonMaterial) image->SetMaterial(InactiveButtonMaterial);
    if (label && InactiveLabelMaterial) label->SetFontSharedMaterial(InactiveLabelMaterial);
    if (image && InactiveButtonSprite) image->SetOverrideSprite(InactiveButtonSprite);
    if (image && ChangeButtonSpriteColor) image->Color = InactiveButtonSpriteColor;
}

void ButtonInactiveComponent::Describe(engine::content::Fields<ButtonInactiveComponent>& f) {
    f.Base<engine::Component>();
    f.Field("ChangeButtonSpriteColor", &ButtonInactiveComponent::ChangeButtonSpriteColor);
    f.Field("InactiveButtonMaterial", &ButtonInactiveComponent::InactiveButtonMaterial);
    f.Field("InactiveButtonSprite", &ButtonInactiveComponent::InactiveButtonSprite);
    f.Field("InactiveButtonSpriteColor", &ButtonInactiveComponent::InactiveButtonSpriteColor);
    f.Field("InactiveLabelMaterial", &ButtonInactiveComponent::InactiveLabelMaterial);
}

void ButtonPressedComponent::Start() {
    _eventTrigger = GetComponent<engine::EventTrigger>();
    _button = GetComponent<engine::Button>();
    _buttonComponent = GetComponent<ButtonComponent>();
    // The rest position is read once, and press and release both compute from it, so repeated
    // presses cannot make the content drift.
    if (auto content = ContentTransform.Get()) _initialContentPosition = content->LocalPosition();
    AssignEventTriggerEvents();
}

void ButtonPressedComponent::AssignEventTriggerEvents() {
    // Calling this again adds a second pair of listeners, but _isClicked makes the second call of
    // each press or release return early.
    AddPointerEnter();
    AddPointerExit();
}

void ButtonPressedComponent::AddPointerEnter() {
    auto trigger = _eventTrigger.lock();
    if (!trigger) return;
    std::weak_ptr<ButtonPressedComponent> weak = SharedAs<ButtonPressedComponent>();
    // This hooks pointer-down rather than hover; its counterpart below hooks pointer-up.
    trigger->Add(engine::EventTriggerType::PointerDown, [weak] {
        if (auto self = weak.lock()) self->FixPositionClick();
    });
}

void ButtonPressedComponent::AddPointerExit() {
    auto trigger = _eventTrigger.lock();
    if (!trigger) return;
    std::weak_ptr<ButtonPressedComponent> weak = SharedAs<ButtonPressedComponent>();
    trigger->Add(engine::EventTriggerType::PointerUp, [weak] {
        if (auto self = weak.lock()) self->FixPositionRelease();
    });
}

bool ButtonPressedComponent::Interactable() const {
    auto button = _button.lock();
    // A missing engine button counts as not interactable, so the pressed look is then never
    // applied.
    return button && button->IsInteractable();
}

void ButtonPressedComponent::FixPositionClick() {
    // A second press before the release is ignored.
    if (_isClicked || !Interactable()) return;
    auto component = _buttonComponent.lock();
    if (auto image = component ? component->ButtonImage() : nullptr) image->SetOverrideSprite(ButtonPressedSprite);
    for (auto& object : ObjectsToDisableWhilePressed)
        if (auto go = object.Get()) go->SetActive(false);
    // Only the vertical position moves: with a rest height of 50 and an offset of 10 the content
    // sits at 40 until release returns it to 50.
    if (auto content = ContentTransform.Get())
        content->SetLocalPosition(_initialContentPosition - engine::Vector3(0.f, ContentOffsetWhenPressed, 0.f));
    _isClicked = true;
}

void ButtonPressedComponent::FixPositionRelease() {
    // A release without a recorded press is ignored, so it cannot clear an override sprite or
    // activate objects that no press had changed.
    if (!_isClicked || !Interactable()) return;
    auto component = _buttonComponent.lock();
    if (auto image = component ? component->ButtonImage() : nullptr) image->SetOverrideSprite(nullptr);
    // Every listed object is activated, whatever its state before the press, so the list should
    // name only objects that are visible at rest.
    for (auto& object : ObjectsToDisableWhilePressed)
        if (auto go = object.Get()) go->SetActive(true);
    if (auto content = ContentTransform.Get()) content->SetLocalPosition(_initialContentPosition);
    _isClicked = false;
}

void ButtonPressedComponent::Describe(engine::content::Fields<ButtonPressedComponent>& f) {
    f.Base<engine::Component>();
    f.Field("ButtonPressedSprite", &ButtonPressedComponent::ButtonPressedSprite);
    f.Field("ContentOffsetWhenPressed", &ButtonPressedComponent::ContentOffsetWhenPressed);
    f.Field("ContentTransform", &ButtonPressedComponent::ContentTransform);
    f.Field("ObjectsToDisableWhilePressed", &ButtonPressedComponent::ObjectsToDisableWhilePressed);
}

TW_REGISTER_COMPONENT(ButtonComponent);
TW_REGISTER_COMPONENT(ButtonInactiveComponent);
TW_REGISTER_COMPONENT(ButtonPressedComponent);
// Of the three, only ButtonComponent takes an injected service; the other two find their partners
// with GetComponent.
TW_DI_INJECTABLE(ButtonComponent);

} // namespace Hearthkit::Ui::Components
