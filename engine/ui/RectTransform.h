#pragma once
// The rectangle of a UI element, a component beside its object's Transform. The rectangle is laid out
// in the parent object's RectTransform (when there is one): its anchors are fractions of the parent's
// rectangle, its size is the anchors' span plus SizeDelta, and AnchoredPosition places its pivot
// relative to the anchors' reference point (the anchors interpolated by the pivot). Without a parent
// rectangle the size is SizeDelta and the pivot sits at AnchoredPosition.
//
// The layout owns the x and y of the Transform's local position (z, rotation and scale stay the
// Transform's): every setter writes them for this element and the elements below it, and world queries
// re-apply them first, so a parent that changed size is always accounted for. Move UI elements through
// AnchoredPosition, not through the Transform.
#include <array>
#include <memory>

#include "engine/content/Access.h"
#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/math/MathCodecs.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Rect.h"

namespace engine {

class RectTransform final : public Component {
public:
    RectTransform() = default;

    Vector2 AnchorMin() const noexcept { return _anchorMin; }
    void SetAnchorMin(Vector2 anchor);
    Vector2 AnchorMax() const noexcept { return _anchorMax; }
    void SetAnchorMax(Vector2 anchor);
    Vector2 AnchoredPosition() const noexcept { return _anchoredPosition; }
    void SetAnchoredPosition(Vector2 position);
    Vector2 SizeDelta() const noexcept { return _sizeDelta; }
    void SetSizeDelta(Vector2 size);
    Vector2 Pivot() const noexcept { return _pivot; }
    void SetPivot(Vector2 pivot);

    // The rectangle in local space, measured from the pivot.
    engine::Rect GetRect() const;

    // Corners in the Transform's local space and in world space, in the order lower-left, upper-left,
    // upper-right, lower-right.
    void GetLocalCorners(std::array<Vector3, 4>& corners) const;
    void GetWorldCorners(std::array<Vector3, 4>& corners) const;

    // The rectangle this one is laid out in: the parent object's RectTransform, or null.
    std::shared_ptr<RectTransform> ParentRect() const;

    // Writes the layout into the Transforms of this element and every element below it.
    void ApplyLayout() const;
    // Writes the layout of this element's ancestors and then its own (before reading world values).
    void ApplyPlacement() const;

protected:
    void Awake() override { ApplyLayout(); }

private:
    friend struct engine::content::Access;
    // Authored values are laid out when the component wakes.
    static void Describe(engine::content::Fields<RectTransform>& f) {
        f.Base<Component>();
        f.Field("AnchorMin", &RectTransform::_anchorMin);
        f.Field("AnchorMax", &RectTransform::_anchorMax);
        f.Field("AnchoredPosition", &RectTransform::_anchoredPosition);
        f.Field("SizeDelta", &RectTransform::_sizeDelta);
        f.Field("Pivot", &RectTransform::_pivot);
    }

    void ApplyOwnPosition() const;

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _anchoredPosition{0.f, 0.f};
    Vector2 _sizeDelta{100.f, 100.f};
    Vector2 _pivot{0.5f, 0.5f};
};

} // namespace engine
