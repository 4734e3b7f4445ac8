/*
 * Answers clicks: the button's own flag is tested first, then the groups and canvases above it,
 * before any listener runs.
 */
#include "engine/ui/Button.h"

#include "engine/core/ComponentRegistration.h"
#include "engine/ui/Canvas.h"

namespace engine {

bool Button::IsInteractable() const { return Interactable && ui::GroupsAllowInteraction(*this); }

bool Button::Click() {
    if (!Interactable || !ui::PointerCanReach(*this)) return false;
    OnClick.Invoke();
    return true;
}

TW_REGISTER_COMPONENT(Button);

} // namespace engine
