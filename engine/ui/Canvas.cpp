/*
 * Decides whether a UI element may be used by walking from its own object up through its
 * ancestors. Both queries share WalkUp and pass it a visitor that collects the verdict in captured
 * locals and returns false once nothing higher can change it.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/ComponentRegistration.h"
#include "engine/core/GameObject.h"

namespace engine {
namespace ui {
namespace {
// Walks the object and its ancestors; `visit` returns false to stop.
template <class F>
void WalkUp(const Component& component, F visit) {
    // A component without an object gets no visits, so the caller's starting verdict stands.
    auto go = component.GetGameObject();
    for (auto transform = go ? go->GetTransform() : nullptr; transform; transform = transform->Parent()) {
        auto object = transform->GetGameObject();
        if (!object || !visit(*object)) return;
    }
}
} // namespace

bool GroupsAllowInteraction(const Component& component) {
    bool allowed = true;
    WalkUp(component, [&](const GameObject& go) {
        for (auto& group : go.GetComponents<CanvasGroup>()) {
            // A disabled group is passed over whole, so its IgnoreParentGroups does not end the
            // walk.
            if (!group->Enabled()) continue;
            if (!group->Interactable) allowed = false;
            if (group->IgnoreParentGroups) return false;
        }
        return allowed;
    });
    return allowed;
}

bool PointerCanReach(const Component& component) {
    if (!component.IsAlive() || !component.IsActiveAndEnabled()) return false;
    bool reachable = true;
    bool groupsDone = false;
    WalkUp(component, [&](const GameObject& go) {
        if (!groupsDone)
            for (auto& group : go.GetComponents<CanvasGroup>()) {
                if (!group->Enabled()) continue;
                if (!group->Interactable || !group->BlocksRaycasts) reachable = false;
                // Ends only the group checks; the walk itself goes on, because a disabled Canvas
                // further up must still block the pointer.
                if (group->IgnoreParentGroups) groupsDone = true;
            }
        if (auto canvas = go.GetComponent<Canvas>(); canvas && !canvas->Enabled()) reachable = false;
        return reachable;
    });
    return reachable;
}
} // namespace ui

TW_REGISTER_COMPONENT(Canvas);
TW_REGISTER_COMPONENT(CanvasScaler);
TW_REGISTER_COMPONENT(GraphicRaycaster);
TW_REGISTER_COMPONENT(CanvasGroup);

} // namespace engine
