#pragma once
// A clickable element. OnClick holds authored listeners (wired by content or by the view that
// owns the button, kept for the button's life) and run-time listeners (AddListener), which
// RemoveAllListeners drops. Click runs them, authored first, only while the button is
// interactable and a pointer could reach it (see ui::PointerCanReach).
#include "engine/content/Access.h"
#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Signal.h"

#include <functional>

namespace engine {

class ButtonClickedEvent {
public:
    using Listener = std::function<void()>;
    using Token = Signal<>::Token;

    Token AddPersistentListener(Listener listener) { return _persistent.Add(std::move(listener)); }
    Token AddListener(Listener listener) { return _runtime.Add(std::move(listener)); }
    bool RemoveListener(Token token) { return _runtime.Remove(token); }
    void RemoveAllListeners() { _runtime.Clear(); }
    std::size_t RuntimeListenerCount() const { return _runtime.Count(); }
    std::size_t PersistentListenerCount() const { return _persistent.Count(); }
    void Invoke() const {
        _persistent.RaiseLogged();
        _runtime.RaiseLogged();
    }

private:
    Signal<> _persistent;
    Signal<> _runtime;
};

class Button final : public Component {
public:
    bool Interactable = true;
    ButtonClickedEvent OnClick;

    // Interactable, its groups interactable and the component active.
    bool IsInteractable() const;
    // A pointer's click: runs the listeners when reachable; returns whether it did.
    bool Click();

private:
    friend struct engine::content::Access;
    static void Describe(engine::content::Fields<Button>& f) {
        f.Base<Component>();
        f.Field("Interactable", &Button::Interactable);
    }
};

} // namespace engine
