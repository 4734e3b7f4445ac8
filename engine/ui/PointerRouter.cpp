/*
 * Turns a press and a release over a drawn frame into trigger events and button clicks. Press
 * remembers the hit element weakly, and Release judges the click against it, so each Release needs
 * a Press before it.
 */
#include "engine/ui/PointerRouter.h"

#include "engine/core/GameObject.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventTrigger.h"

namespace engine {
namespace {
void SendTrigger(const std::shared_ptr<Component>& element, EventTriggerType type) {
    if (!element || !element->IsAlive()) return;
    auto trigger = element->GetComponentInParent<EventTrigger>();
    if (trigger && ui::PointerCanReach(*trigger)) trigger->Send(type);
}
} // namespace

bool PointerRouter::Press(const DrawList& frame, float x, float y) {
    auto hit = frame.HitAt(x, y);
    _pressed = hit;
    SendTrigger(hit, EventTriggerType::PointerDown);
    return hit != nullptr;
}

bool PointerRouter::Release(const DrawList& frame, float x, float y) {
    auto pressed = _pressed.lock();
    // Cleared before any event goes out, so a second release without a new press does nothing.
    _pressed.reset();
    if (!pressed) return false;
    SendTrigger(pressed, EventTriggerType::PointerUp);
    // Liveness is checked after PointerUp, since its handler may have destroyed the element.
    if (frame.HitAt(x, y) != pressed || !pressed->IsAlive()) return false;
    SendTrigger(pressed, EventTriggerType::PointerClick);
    auto button = pressed->GetComponentInParent<Button>();
    return button && button->Click();
}

} // namespace engine
