#pragma once
// Scrolling a scroll view so that a child sits at the vertical centre of its view.
#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"

#include <array>
#include <memory>

namespace engine {
class RectTransform;
class ScrollRect;
class Transform;
} // namespace engine

class ScrollUtils {
public:
    // Sets the vertical normalised position so the target's centre meets the view's (within 0..1).
    static void ScrollToCenter(engine::ScrollRect& scrollRect, const engine::RectTransform& target);
    // `distance` along `axis` (0 horizontal, 1 vertical, 2 depth) as a share of the content's hidden
    // length; 0 when the content is no longer than the view. Another axis: std::out_of_range.
    static float NormalizeScrollDistance(engine::ScrollRect& scrollRect, int axis, float distance);
    // The box around the source's world corners, in the target's local space; zero without a source.
    static engine::Bounds TransformBoundsTo(const engine::RectTransform* source, const engine::Transform& target);

private:
    static std::shared_ptr<engine::RectTransform> ViewOf(engine::ScrollRect& scrollRect);
    static std::array<engine::Vector3, 4> corners;
};
