#pragma once
// The base of every screen: a component on the root object of a view template, placed on a layer,
// which hands it its data and fires the triggers of its state machine. The view switches its object,
// canvas and input on and off, plays its open and close animations through its animation handler,
// calls the hooks that screens override, and raises its five events (their handlers may be added and
// removed from any thread; the view raises them on the main thread).
//
// States: Loaded, Opening, Opened, Closing, OpenWhileClosing (never entered), Closed, Unloaded.
// Open is accepted in Loaded and Closed (in Closing it throws NotImplementedException), OpeningComplete
// in Opening, Close in Opening and Opened, ClosingComplete in Closing, Unload always; anything else
// is refused with a Verbose log. Input reaches the view only between its opened and closing steps.
#include "engine/base/Exceptions.h"
#include "engine/base/TypeName.h"
#include "engine/content/Access.h"
#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/ConcurrentSignal.h"
#include "framework/ui/Definitions/IUiDefinition.h"
#include "framework/ui/View/IUiData.h"

#include <memory>
#include <string_view>

namespace engine {
class Canvas;
class CanvasGroup;
} // namespace engine

namespace Hearthkit::Ui::View {

namespace Animations {
class IUiViewAnimationHandler;
}

class UiView : public engine::Component {
public:
    enum class State { Loaded = 0, Opening = 1, Opened = 2, Closing = 3, OpenWhileClosing = 4, Closed = 5, Unloaded = 6 };
    enum class StateTrigger { Open = 0, OpeningComplete = 1, Close = 2, ClosingComplete = 3, Unload = 4 };
    using DefinitionPtr = std::shared_ptr<const Definitions::IUiDefinition>;

    engine::ConcurrentSignal<DefinitionPtr, std::shared_ptr<UiView>> OnUiClosedEvent;
    engine::ConcurrentSignal<DefinitionPtr> OnUiClosingEvent;
    engine::ConcurrentSignal<DefinitionPtr> OnUiLoadedEvent;
    engine::ConcurrentSignal<DefinitionPtr> OnUiOpenedEvent;
    engine::ConcurrentSignal<DefinitionPtr> OnUiOpeningEvent;

    const DefinitionPtr& UiDefinition() const { return _uiDefinition; }
    void SetUiDefinition(DefinitionPtr definition) { _uiDefinition = std::move(definition); }
    State CurrentState() const noexcept { return _currentState; }

    float Alpha() const;
    void SetAlpha(float alpha);
    bool Interactable() const;
    bool Visible() const;

    // Hands the view its data before an Open trigger; the base does nothing.
    virtual void SetUiData(const std::shared_ptr<IUiData>& data);

    void ExecuteStateTrigger(StateTrigger trigger);
    // Fires Close; screens call it to close themselves.
    void Close() { ExecuteStateTrigger(StateTrigger::Close); }
    // The loaded step.
    void Loaded();
    void Init(DefinitionPtr definition);

    std::shared_ptr<engine::Canvas> Canvas() const;
    std::shared_ptr<engine::CanvasGroup> CanvasGroup() const;

protected:
    virtual void OnClosed() {}
    virtual void OnClosing() {}
    virtual void OnLoaded() {}
    virtual void OnOpened() {}
    virtual void OnOpening() {}
    virtual void OnUnloaded() {}

    void Awake() override;

    friend struct engine::content::Access;
    static void Describe(engine::content::Fields<UiView>& f) { f.Base<engine::Component>(); }

private:
    void LookUpParts() const;
    void OpeningStep();
    void OpenedStep();
    void ClosingStep();
    void ClosedStep();
    void UnloadedStep();
    void Refuse(State target) const;
    void SetGroupInteractable(bool interactable);
    void SetCanvasEnabled(bool enabled);
    // A callback that fires `trigger` when the view still exists then.
    std::function<void()> TriggerLater(StateTrigger trigger);

    mutable std::weak_ptr<engine::Canvas> _canvas;
    mutable std::weak_ptr<engine::CanvasGroup> _canvasGroup;
    mutable std::weak_ptr<Animations::IUiViewAnimationHandler> _uiAnimationHandler;
    mutable bool _lookedUp = false;
    State _currentState = State::Loaded;
    DefinitionPtr _uiDefinition;
};

std::string_view StateName(UiView::State state);

// A view with typed screen data. Data that is not a T fails with InvalidCastException before the
// Open trigger; an open without data keeps the earlier data. OnSetUiData runs on every open.
template <class T>
class UiViewOf : public UiView {
public:
    std::shared_ptr<T> UiData;

    void SetUiData(const std::shared_ptr<IUiData>& data) override {
        if (data) {
            auto typed = std::dynamic_pointer_cast<T>(data);
            if (!typed) ThrowInvalidCast();
            UiData = std::move(typed);
        }
        OnSetUiData();
    }

protected:
    virtual void OnSetUiData() {}

private:
    [[noreturn]] static void ThrowInvalidCast() {
        throw engine::InvalidCastException("Specified cast is not valid: the data is not a " + engine::TypeName<T>());
    }
};

} // namespace Hearthkit::Ui::View
