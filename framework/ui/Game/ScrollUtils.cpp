/*
 * Computes scroll positions by measuring rectangles in the local space of the visible view.
 * ScrollToCenter finds how far the target's centre lies from the view's, has
 * NormalizeScrollDistance turn that length into a share of the hidden content, and shifts the
 * vertical position by it. Both measure through TransformBoundsTo, which uses one shared corner
 * buffer.
 */
#include "framework/ui/Game/ScrollUtils.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <stdexcept>

// Scratch space overwritten by each TransformBoundsTo call, so two calls must not overlap.
std::array<engine::Vector3, 4> ScrollUtils::corners{};

std::shared_ptr<engine::RectTransform> ScrollUtils::ViewOf(engine::ScrollRect& scrollRect) {
    if (auto viewport = scrollRect.Viewport.Get()) return viewport;
    // Without a separate viewport the scroll rect's own rectangle is the visible area.
    return scrollRect.GetComponent<engine::RectTransform>();
}

engine::Bounds ScrollUtils::TransformBoundsTo(const engine::RectTransform* source, const engine::Transform& target) {
    if (!source) return engine::Bounds(engine::Vector3(), engine::Vector3());
    source->GetWorldCorners(corners);
    // The box starts at the first corner, not at zero, so the target's origin is not drawn into it
    // by mistake.
    engine::Vector3 min = target.InverseTransformPoint(corners[0]);
    engine::Vector3 max = min;
    for (std::size_t i = 1; i < corners.size(); ++i) {
        engine::Vector3 p = target.InverseTransformPoint(corners[i]);
        min = engine::Vector3(std::min(min.X, p.X), std::min(min.Y, p.Y), std::min(min.Z, p.Z));
        max = engine::Vector3(std::max(max.X, p.X), std::max(max.Y, p.Y), std::max(max.Z, p.Z));
    }
    engine::Bounds bounds;
    bounds.SetMinMax(min, max);
    return bounds;
}

float ScrollUtils::NormalizeScrollDistance(engine::ScrollRect& scrollRect, int axis, float distance) {
    if (axis < 0 || axis > 2) throw std::out_of_range("Index was outside the bounds of the array.");
    auto view = ViewOf(scrollRect);
    if (!view) return 0.f;
    auto content = scrollRect.Content.Get();
    engine::Bounds contentBounds = TransformBoundsTo(content.get(), *view->GetTransform());
    engine::Vector3 contentSize = contentBounds.Extents * 2.f;
    engine::Rect viewRect = view->GetRect();
    float contentLength = axis == 0 ? contentSize.X : (axis == 1 ? contentSize.Y : contentSize.Z);
    // A rectangle has no depth, so on axis 2 the content's whole depth counts as hidden.
    float viewLength = axis == 0 ? viewRect.Width : (axis == 1 ? viewRect.Height : 0.f);
    float hidden = contentLength - viewLength;
    // Content no longer than the view cannot scroll.
    if (!(hidden > 0.f)) return 0.f;
    // Content 1000 long in a view 400 long hides 600, so a distance of 150 gives 0.25.
    return distance / hidden;
}

void ScrollUtils::ScrollToCenter(engine::ScrollRect& scrollRect, const engine::RectTransform& target) {
    auto view = ViewOf(scrollRect);
    if (!view) return;
    engine::Bounds targetBounds = TransformBoundsTo(&target, *view->GetTransform());
    engine::Rect viewRect = view->GetRect();
    // With YMin -200 and height 400 the view's centre is 0; a target centred at -150 gives an
    // offset of 150. If 600 is hidden, a position of 1 becomes 0.75.
    float offset = (viewRect.YMin() + viewRect.Height * 0.5f) - targetBounds.Center.Y;
    float position = scrollRect.VerticalNormalizedPosition - NormalizeScrollDistance(scrollRect, 1, offset);
    // A target near either end of the content may not reach the centre; the clamp stops at the
    // end.
    scrollRect.VerticalNormalizedPosition = std::clamp(position, 0.f, 1.f);
}
