#pragma once
// Fits its rectangle's anchors to the screen's safe area, optionally ignoring its width or height;
// re-applied when the component is enabled and whenever the screen or its safe area changes.
// Nothing changes for a screen below one pixel or for anchors that would be negative or not a number.
#include "engine/content/Access.h"
#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/render/Rect.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/RectTransform.h"

namespace Hearthkit::Ui::Utils {

class SafeAreaComponent final : public engine::Component {
public:
    bool IgnoreSafeAreaHeight = false;
    bool IgnoreSafeAreaWidth = false;

    std::shared_ptr<engine::RectTransform> UiLayerRectTransform() const;
    void ApplySafeArea();

protected:
    void OnEnable() override { ApplySafeArea(); }
    void Update() override;

private:
    friend struct engine::content::Access;
    static void Describe(engine::content::Fields<SafeAreaComponent>& f) {
        f.Base<engine::Component>();
        f.Field("IgnoreSafeAreaHeight", &SafeAreaComponent::IgnoreSafeAreaHeight);
        f.Field("IgnoreSafeAreaWidth", &SafeAreaComponent::IgnoreSafeAreaWidth);
    }
    mutable std::weak_ptr<engine::RectTransform> _uiLayerRectTransform;
    engine::Rect _appliedArea{-1.f, -1.f, -1.f, -1.f};
    int _appliedWidth = -1, _appliedHeight = -1;
};

// An invisible hit area: a text graphic with no text still catches pointer hits.
class RaycastTarget final : public engine::Text {
private:
    friend struct engine::content::Access;
    static void Describe(engine::content::Fields<RaycastTarget>& f) { f.Base<engine::Text>(); }
};

} // namespace Hearthkit::Ui::Utils
