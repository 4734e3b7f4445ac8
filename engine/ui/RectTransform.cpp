/*
 * Computes UI rectangles from anchors, size and pivot and writes the resulting x and y into the
 * Transforms. Sizes are worked out on demand by recursing up through the parent rectangles, while
 * positions are stored and must be reapplied after a change. Setters push positions down the
 * hierarchy; world queries refresh them from the topmost rectangle down.
 */
#include "engine/ui/RectTransform.h"

#include <vector>

#include "engine/core/ComponentRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

void RectTransform::SetAnchorMin(Vector2 anchor) {
    _anchorMin = anchor;
    ApplyLayout();
}

void RectTransform::SetAnchorMax(Vector2 anchor) {
    _anchorMax = anchor;
    ApplyLayout();
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
    _anchoredPosition = position;
    ApplyLayout();
}

void RectTransform::SetSizeDelta(Vector2 size) {
    _sizeDelta = size;
    ApplyLayout();
}

void RectTransform::SetPivot(Vector2 pivot) {
    _pivot = pivot;
    ApplyLayout();
}

std::shared_ptr<RectTransform> RectTransform::ParentRect() const {
    const std::shared_ptr<Transform>& transform = GetTransform();
    if (!transform) return nullptr;
    std::shared_ptr<Transform> parent = transform->Parent();
    if (!parent) return nullptr;
    return parent->GetComponent<RectTransform>();
}

// For a parent 200 wide, anchors 0 to 1 and a size delta of -20, the width is 200 * 1 - 20 = 180;
// a pivot of 0.5 then makes the rectangle run from -90 to 90.
engine::Rect RectTransform::GetRect() const {
    Vector2 size = _sizeDelta;
    if (auto parent = ParentRect()) {
        const Vector2 parentSize = parent->GetRect().Size();
        size += Vector2::Scale(parentSize, _anchorMax - _anchorMin);
    }
    return {-Vector2::Scale(_pivot, size), size};
}

// Parent-relative values are measured from the parent's pivot, hence the added rectangle position.
// With a parent 200 wide and pivot 0.5, its left edge is at -100; both anchors at 1 and an
// anchored x of -10 give -100 + 200 - 10 = 90.
void RectTransform::ApplyOwnPosition() const {
    const std::shared_ptr<Transform>& transform = GetTransform();
    if (!transform) return;
    Vector2 position = _anchoredPosition;
    if (auto parent = ParentRect()) {
        const engine::Rect parentRect = parent->GetRect();
        const Vector2 reference = _anchorMin + Vector2::Scale(_anchorMax - _anchorMin, _pivot);
        position += parentRect.Position() + Vector2::Scale(parentRect.Size(), reference);
    }
    const Vector3 local = transform->LocalPosition();
    transform->SetLocalPosition({position.X, position.Y, local.Z});
}

void RectTransform::ApplyLayout() const {
    auto gameObject = GetGameObject();
    if (!gameObject) return;
    // Depth first with this object first, so every parent is placed before its children.
    for (const auto& element : gameObject->GetComponentsInChildren<RectTransform>(true)) element->ApplyOwnPosition();
}

// The chain is gathered from this element upwards and applied in reverse, outermost first. It ends
// at the first ancestor object without a RectTransform, so rectangles above such a gap are not
// refreshed.
void RectTransform::ApplyPlacement() const {
    std::vector<const RectTransform*> chain{this};
    for (auto parent = ParentRect(); parent; parent = parent->ParentRect()) chain.push_back(parent.get());
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->ApplyOwnPosition();
}

void RectTransform::GetLocalCorners(std::array<Vector3, 4>& corners) const {
    const engine::Rect rect = GetRect();
    corners[0] = {rect.XMin(), rect.YMin(), 0.f};
    corners[1] = {rect.XMin(), rect.YMax(), 0.f};
    corners[2] = {rect.XMax(), rect.YMax(), 0.f};
    corners[3] = {rect.XMax(), rect.YMin(), 0.f};
}

void RectTransform::GetWorldCorners(std::array<Vector3, 4>& corners) const {
    // Must come before TransformPoint, which would otherwise use stored positions that predate a
    // parent's resize.
    ApplyPlacement();
    GetLocalCorners(corners);
    const Transform& transform = *GetTransform();
    for (Vector3& corner : corners) corner = transform.TransformPoint(corner);
}

} // namespace engine

TW_REGISTER_COMPONENT(engine::RectTransform);
