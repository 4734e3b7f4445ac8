#pragma once
// The headless canvas: what a UI front end would draw, kept as state that tests read.
// A Canvas roots a UI hierarchy with a render mode, a sorting order (higher draws on top) and, in
// screen-space-camera mode, the camera it is drawn through at PlaneDistance in front of it.
// A CanvasScaler says how the canvas scales with the screen; a GraphicRaycaster lets pointers hit
// the canvas's graphics.
#include "engine/content/Access.h"
#include "engine/content/EnumNames.h"
#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/math/MathCodecs.h"
#include "engine/math/Vector2.h"

#include <memory>

namespace engine {

class Camera;

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };
enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1, ConstantPhysicalSize = 2 };
enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };
TW_ENUM(RenderMode, ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace);
TW_ENUM(ScaleMode, ConstantPixelSize, ScaleWithScreenSize, ConstantPhysicalSize);
TW_ENUM(ScreenMatchMode, MatchWidthOrHeight, Expand, Shrink);

class Canvas final : public Component {
public:
    engine::RenderMode RenderMode = RenderMode::ScreenSpaceOverlay;
    int SortingOrder = 0;
    float PlaneDistance = 100.f;

    std::shared_ptr<Camera> WorldCamera() const { return _worldCamera.lock(); }
    void SetWorldCamera(const std::shared_ptr<Camera>& camera) { _worldCamera = camera; }

private:
    friend struct engine::content::Access;
    static void Describe(engine::content::Fields<Canvas>& f) {
        f.Base<Component>();
        f.Field("RenderMode", &Canvas::RenderMode);
        f.Field("SortingOrder", &Canvas::SortingOrder);
        f.Field("PlaneDistance", &Canvas::PlaneDistance);
    }
    std::weak_ptr<Camera> _worldCamera;
};

class CanvasScaler final : public Component {
public:
    ScaleMode UiScaleMode = ScaleMode::ConstantPixelSize;
    Vector2 ReferenceResolution{800.f, 600.f};
    engine::ScreenMatchMode ScreenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float MatchWidthOrHeight = 0.f;

private:
    friend struct engine::content::Access;
    static void Describe(engine::content::Fields<CanvasScaler>& f) {
        f.Base<Component>();
        f.Field("UiScaleMode", &CanvasScaler::UiScaleMode);
        f.Field("ReferenceResolution", &CanvasScaler::ReferenceResolution);
        f.Field("ScreenMatchMode", &CanvasScaler::ScreenMatchMode);
        f.Field("MatchWidthOrHeight", &CanvasScaler::MatchWidthOrHeight);
    }
};

class GraphicRaycaster final : public Component {
private:
    friend struct engine::content::Access;
    static void Describe(engine::content::Fields<GraphicRaycaster>& f) { f.Base<Component>(); }
};

// Alpha, interactivity and pointer blocking for everything below its object. A group that ignores
// its parent groups stops the walk upward.
class CanvasGroup final : public Component {
public:
    float Alpha = 1.f;
    bool Interactable = true;
    bool BlocksRaycasts = true;
    bool IgnoreParentGroups = false;

private:
    friend struct engine::content::Access;
    static void Describe(engine::content::Fields<CanvasGroup>& f) {
        f.Base<Component>();
        f.Field("Alpha", &CanvasGroup::Alpha);
        f.Field("Interactable", &CanvasGroup::Interactable);
        f.Field("BlocksRaycasts", &CanvasGroup::BlocksRaycasts);
        f.Field("IgnoreParentGroups", &CanvasGroup::IgnoreParentGroups);
    }
};

namespace ui {
// Whether the enclosing canvas groups of `component` (its own object's first) let it be
// interacted with: each enabled group up to the first that ignores its parents must be
// interactable.
bool GroupsAllowInteraction(const Component& component);
// Whether a pointer could reach `component`: alive, active and enabled, under an enabled canvas
// (when it has one), and every enclosing enabled group interactable and blocking raycasts.
bool PointerCanReach(const Component& component);
} // namespace ui

} // namespace engine
