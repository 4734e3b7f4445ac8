/*
 * Fits a RectTransform to the screen's safe area by turning that area into anchors, and reapplies
 * it when the screen size or area changes.
 */
#include "framework/ui/Utils/SafeAreaComponent.h"

#include "engine/core/ComponentRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Screen.h"

#include <cmath>

namespace Hearthkit::Ui::Utils {

// Cached weakly, so the component doesn't keep the transform alive, and looked up again once it
// has expired.
std::shared_ptr<engine::RectTransform> SafeAreaComponent::UiLayerRectTransform() const {
    auto rect = _uiLayerRectTransform.lock();
    if (!rect) {
        rect = GetComponent<engine::RectTransform>();
        _uiLayerRectTransform = rect;
    }
    return rect;
}

void SafeAreaComponent::Update() {
    engine::Rect area = engine::Screen::SafeArea();
    if (engine::Screen::Width() != _appliedWidth || engine::Screen::Height() != _appliedHeight || area.X != _appliedArea.X ||
        area.Y != _appliedArea.Y || area.Width != _appliedArea.Width || area.Height != _appliedArea.Height)
        ApplySafeArea();
}

void SafeAreaComponent::ApplySafeArea() {
    engine::Rect area = engine::Screen::SafeArea();
    // The raw area is stored before the overrides below, because Update compares it with the raw
    // screen value; storing the altered one would reapply every frame.
    _appliedArea = area;
    _appliedWidth = engine::Screen::Width();
    _appliedHeight = engine::Screen::Height();
    float width = static_cast<float>(_appliedWidth), height = static_cast<float>(_appliedHeight);
    if (IgnoreSafeAreaWidth) {
        area.Width = width;
        area.X = 0.f;
    }
    if (IgnoreSafeAreaHeight) {
        area.Height = height;
        area.Y = 0.f;
    }
    // Avoids dividing by zero while the screen has no size.
    if (width < 1.f || height < 1.f) return;
    // On a 1000 by 2000 screen, an area at (0, 100) sized 1000 by 1800 gives anchors (0, 0.05) and
    // (1, 0.95).
    engine::Vector2 min(area.X / width, area.Y / height);
    engine::Vector2 max((area.X + area.Width) / width, (area.Y + area.Height) / height);
    // Written as a negation so that NaN is rejected along with negative values.
    for (float v : {min.X, min.Y, max.X, max.Y})
        if (!(v >= 0.f)) return;
    auto rect = UiLayerRectTransform();
    if (!rect) return;
    rect->SetAnchorMin(min);
    rect->SetAnchorMax(max);
}

TW_REGISTER_COMPONENT(SafeAreaComponent);
TW_REGISTER_COMPONENT(RaycastTarget);

} // namespace Hearthkit::Ui::Utils
