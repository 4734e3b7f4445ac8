/*
 * Drives a view from loading to unloading. A trigger is checked against the current state and
 * either refused or passed to a step, which records the new state, switches the object, canvas or
 * input, then runs the screen's hook and raises the matching event. The opening and closing steps
 * end by starting an animation whose callback fires the completing trigger; without an animation
 * handler they fire it themselves, so an Open can end in Opened before it returns. The canvas,
 * group and handler are looked up once and held weakly.
 */
#include "framework/ui/View/UiView.h"

#include "engine/core/ComponentRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "framework/core/Logger/HKLogger.h"
#include "framework/ui/View/Animations/IUiViewAnimationHandler.h"

#include <fmt/format.h>

namespace Hearthkit::Ui::View {

using Logger::HKLogger;

std::string_view StateName(UiView::State state) {
    switch (state) {
    case UiView::State::Loaded: return "Loaded";
    case UiView::State::Opening: return "Opening";
    case UiView::State::Opened: return "Opened";
    case UiView::State::Closing: return "Closing";
    case UiView::State::OpenWhileClosing: return "OpenWhileClosing";
    case UiView::State::Closed: return "Closed";
    case UiView::State::Unloaded: return "Unloaded";
    }
    return "?";
}

void UiView::Awake() { LookUpParts(); }

// Called by the getters as well as Awake, so the parts are found even when a getter is used first.
// The flag is set whether or not a part was found: one added to the object later is not picked up.
void UiView::LookUpParts() const {
    if (_lookedUp) return;
    _lookedUp = true;
    if (_canvas.expired()) _canvas = GetComponent<engine::Canvas>();
    if (_canvasGroup.expired()) _canvasGroup = GetComponent<engine::CanvasGroup>();
    if (_uiAnimationHandler.expired()) _uiAnimationHandler = GetComponent<Animations::IUiViewAnimationHandler>();
}

std::shared_ptr<engine::Canvas> UiView::Canvas() const {
    LookUpParts();
    return _canvas.lock();
}

std::shared_ptr<engine::CanvasGroup> UiView::CanvasGroup() const {
    LookUpParts();
    return _canvasGroup.lock();
}

// A view without a canvas group counts as fully opaque here, yet as not interactable in
// Interactable().
float UiView::Alpha() const {
    auto group = CanvasGroup();
    return group ? group->Alpha : 1.f;
}

void UiView::SetAlpha(float alpha) {
    if (auto group = CanvasGroup()) group->Alpha = alpha;
}

bool UiView::Interactable() const {
    auto group = CanvasGroup();
    return group && group->Interactable;
}

// Tells only whether the canvas is enabled; a view faded to alpha 0 still counts as visible.
bool UiView::Visible() const {
    auto canvas = Canvas();
    return canvas && canvas->Enabled();
}

void UiView::SetUiData(const std::shared_ptr<IUiData>&) {}

void UiView::SetGroupInteractable(bool interactable) {
    if (auto group = CanvasGroup()) group->Interactable = interactable;
}

void UiView::SetCanvasEnabled(bool enabled) {
    if (auto canvas = Canvas()) canvas->SetEnabled(enabled);
}

// The log is the only sign of a refusal: ExecuteStateTrigger returns nothing, so a caller that
// needs to know must compare CurrentState().
void UiView::Refuse(State target) const {
    HKLogger::Verbose(fmt::format("[{0}] transition from {1} to {2} will not be executed",
                                  _uiDefinition ? _uiDefinition->Name() : std::string(), StateName(_currentState),
                                  StateName(target)));
}

void UiView::ExecuteStateTrigger(StateTrigger trigger) {
    switch (trigger) {
    case StateTrigger::Open:
        if (_currentState == State::Loaded || _currentState == State::Closed) return OpeningStep();
        if (_currentState == State::Closing)
            throw engine::NotImplementedException("Opening a view while it is closing is not supported");
        return Refuse(State::Opening);
    case StateTrigger::OpeningComplete:
        // A view closed during its opening animation still gets this trigger when the wait ends;
        // in Closing or Closed it is refused, so the view does not turn to Opened.
        if (_currentState == State::Opening) return OpenedStep();
        return Refuse(State::Opened);
    case StateTrigger::Close:
        if (_currentState == State::Opening || _currentState == State::Opened) return ClosingStep();
        return Refuse(State::Closing);
    case StateTrigger::ClosingComplete:
        if (_currentState == State::Closing || _currentState == State::OpenWhileClosing) return ClosedStep();
        return Refuse(State::Closed);
    case StateTrigger::Unload:
        // Runs before the unloaded step because that one clears the events, and the closed event
        // still has to reach its handlers. No closing animation is played.
        ClosedStep();
        return UnloadedStep();
    }
}

// Sets the state without checking the current one, unlike the triggers.
void UiView::Loaded() {
    _currentState = State::Loaded;
    OnLoaded();
    OnUiLoadedEvent.Raise(_uiDefinition);
}

void UiView::Init(DefinitionPtr definition) {
    // Must come before Loaded(), which passes the definition to the event's handlers.
    _uiDefinition = std::move(definition);
    Loaded();
}

// The handler's wait is not cancelled when the view goes away, so the callback holds the view
// weakly and also ignores one that is still referenced but no longer alive.
std::function<void()> UiView::TriggerLater(StateTrigger trigger) {
    std::weak_ptr<UiView> weak = SharedAs<UiView>();
    return [weak, trigger] {
        if (auto view = weak.lock(); view && view->IsAlive()) view->ExecuteStateTrigger(trigger);
    };
}

void UiView::OpeningStep() {
    _currentState = State::Opening;
    if (auto go = GetGameObject()) go->SetActive(true);
    SetCanvasEnabled(true);
    SetGroupInteractable(false);
    OnOpening();
    OnUiOpeningEvent.Raise(_uiDefinition);
    LookUpParts();
    // A handler with nothing to play calls back inside this call, so on either branch the view may
    // already be Opened afterwards; code added below could not count on Opening.
    if (auto handler = _uiAnimationHandler.lock()) handler->PlayOpenAnimation(TriggerLater(StateTrigger::OpeningComplete));
    else ExecuteStateTrigger(StateTrigger::OpeningComplete);
}

void UiView::OpenedStep() {
    _currentState = State::Opened;
    SetGroupInteractable(true);
    OnOpened();
    OnUiOpenedEvent.Raise(_uiDefinition);
}

// Only input is switched off here. The canvas stays enabled until the closed step, or the closing
// animation would not be seen.
void UiView::ClosingStep() {
    _currentState = State::Closing;
    SetGroupInteractable(false);
    OnClosing();
    OnUiClosingEvent.Raise(_uiDefinition);
    LookUpParts();
    if (auto handler = _uiAnimationHandler.lock()) handler->PlayCloseAnimation(TriggerLater(StateTrigger::ClosingComplete));
    else ExecuteStateTrigger(StateTrigger::ClosingComplete);
}

void UiView::ClosedStep() {
    auto go = GetGameObject();
    // An inactive object counts as closed already, so unloading a view after a normal close does
    // not repeat the hook and the event.
    if (!go || !go->ActiveSelf()) return;
    _currentState = State::Closed;
    go->SetActive(false);
    SetCanvasEnabled(false);
    SetGroupInteractable(false);
    OnClosed();
    OnUiClosedEvent.Raise(_uiDefinition, SharedAs<UiView>());
}

void UiView::UnloadedStep() {
    _currentState = State::Unloaded;
    OnUiClosedEvent.Clear();
    OnUiClosingEvent.Clear();
    OnUiLoadedEvent.Clear();
    OnUiOpenedEvent.Clear();
    OnUiOpeningEvent.Clear();
    // Runs after the events are cleared, so a screen's hook can no longer reach earlier
    // subscribers through them.
    OnUnloaded();
}

TW_REGISTER_COMPONENT(UiView);

} // namespace Hearthkit::Ui::View
