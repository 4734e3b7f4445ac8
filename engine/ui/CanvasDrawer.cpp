/*
 * Turns screen-space UI into rectangles, texts and hit targets. Draw gathers the root canvases and
 * sorts them, then DrawCanvas fits each one to the output size and converts the enabled graphics
 * beneath it from world corners to raster pixels. The DrawList must already have its width and
 * height, since scale and layout are derived from them.
 */
#include "engine/ui/CanvasDrawer.h"

#include "engine/core/Transform.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {
namespace {

struct GroupEffect {
    float Alpha = 1.f;
    bool BlocksRaycasts = true;
};

// The product of the enabled groups' alphas from the element up to the first group that ignores
// its parents, and whether all of them block raycasts.
GroupEffect GroupsOf(const GameObject& element) {
    GroupEffect effect;
    for (auto transform = element.GetTransform(); transform; transform = transform->Parent()) {
        auto go = transform->GetGameObject();
        bool stop = false;
        for (auto& group : go->GetComponents<CanvasGroup>()) {
            if (!group->Enabled()) continue;
            effect.Alpha *= group->Alpha;
            effect.BlocksRaycasts = effect.BlocksRaycasts && group->BlocksRaycasts;
            stop = stop || group->IgnoreParentGroups;
        }
        if (stop) break;
    }
    return effect;
}

bool IsRootCanvas(const Canvas& canvas) {
    // Searching from the parent keeps the canvas from finding itself. A nested canvas is not a
    // root; DrawCanvas picks up its graphics while drawing the outer one.
    auto parent = canvas.GetTransform()->Parent();
    return !parent || !parent->GetComponentInParent<Canvas>();
}

} // namespace

float CanvasDrawer::ScaleFactor(const CanvasScaler* scaler, int width, int height) {
    if (!scaler || !scaler->Enabled() || scaler->UiScaleMode != ScaleMode::ScaleWithScreenSize) return 1.f;
    const Vector2 reference = scaler->ReferenceResolution;
    // Rules out division by zero and the logarithm of a non-positive ratio; the result also serves
    // as a divisor in DrawCanvas, so it must stay above 0.
    if (reference.X <= 0.f || reference.Y <= 0.f || width <= 0 || height <= 0) return 1.f;
    const float byWidth = static_cast<float>(width) / reference.X;
    const float byHeight = static_cast<float>(height) / reference.Y;
    switch (scaler->ScreenMatchMode) {
    case ScreenMatchMode::Expand: return std::min(byWidth, byHeight);
    case ScreenMatchMode::Shrink: return std::max(byWidth, byHeight);
    case ScreenMatchMode::MatchWidthOrHeight:
    default: {
        // Between the two on a log scale, so halving one axis and doubling the other balance out.
        const float match = std::clamp(scaler->MatchWidthOrHeight, 0.f, 1.f);
        // With a reference of 800x600 on a 1600x600 screen, the ratios are 2 and 1; a match of 0.5
        // gives 2^0.5, about 1.41, where a plain average would give 1.5.
        return std::exp2(std::log2(byWidth) * (1.f - match) + std::log2(byHeight) * match);
    }
    }
}

std::string CanvasDrawer::PlainText(const std::string& richText) {
    std::string plain;
    plain.reserve(richText.size());
    for (std::size_t i = 0; i < richText.size(); ++i) {
        if (richText[i] == '<') {
            const std::size_t close = richText.find('>', i);
            if (close != std::string::npos) {
                // The loop's own increment then steps past the '>'. A '<' with no '>' after it is
                // kept as text, so "1 < 2" is unchanged while "x<y>z" becomes "xz".
                i = close;
                continue;
            }
        }
        plain += richText[i];
    }
    return plain;
}

void CanvasDrawer::Draw(const std::vector<std::shared_ptr<GameObject>>& roots, DrawList& out) {
    _canvases.clear();
    for (const auto& root : roots)
        for (auto& canvas : root->GetComponentsInChildren<Canvas>())
            if (canvas->Enabled() && canvas->RenderMode != RenderMode::WorldSpace && IsRootCanvas(*canvas)) _canvases.push_back(canvas);
    std::stable_sort(_canvases.begin(), _canvases.end(), [](const auto& a, const auto& b) { return a->SortingOrder < b->SortingOrder; });
    for (auto& canvas : _canvases) DrawCanvas(*canvas, out);
    _canvases.clear();
}

void CanvasDrawer::DrawCanvas(Canvas& canvas, DrawList& out) {
    auto rootRect = canvas.GetComponent<RectTransform>();
    if (!rootRect) return;
    const float scale = ScaleFactor(canvas.GetComponent<CanvasScaler>().get(), out.Width(), out.Height());
    const Vector2 size(static_cast<float>(out.Width()) / scale, static_cast<float>(out.Height()) / scale);
    // Must come before the corners are read, as elements are laid out inside this rectangle. A
    // 1600x1200 screen at scale 2 gives 800x600 units.
    if (rootRect->SizeDelta() != size) rootRect->SetSizeDelta(size);
    const Transform& rootTransform = *canvas.GetTransform();
    // Root-local points are measured from the pivot; adding this offset measures them from the
    // lower-left corner instead.
    const Vector2 origin = Vector2::Scale(rootRect->Pivot(), size);
    const float rasterHeight = static_cast<float>(out.Height());

    std::array<Vector3, 4> corners;
    for (auto& graphic : canvas.GetComponentsInChildren<Graphic>()) {
        if (!graphic->Enabled()) continue;
        auto element = graphic->GetComponent<RectTransform>();
        if (!element) continue;
        element->GetWorldCorners(corners);
        // Lower-left and upper-right corners, in raster pixels.
        const Vector3 low = rootTransform.InverseTransformPoint(corners[0]);
        const Vector3 high = rootTransform.InverseTransformPoint(corners[2]);
        const float x0 = (low.X + origin.X) * scale;
        const float x1 = (high.X + origin.X) * scale;
        // Raster rows count downward while canvas Y points up, so the upper corner gives the
        // smaller y. With height 600, scale 1 and origin 300, a corner at 100 lands at 600 - 400 =
        // 200.
        const float y0 = rasterHeight - (high.Y + origin.Y) * scale;
        const float y1 = rasterHeight - (low.Y + origin.Y) * scale;
        // A mirrored element swaps its corners; sorting them keeps width and height from going
        // negative.
        const Rect area = Rect::MinMaxRect(std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1));

        const GroupEffect groups = GroupsOf(*graphic->GetGameObject());
        Color color = graphic->Color;
        color.A *= groups.Alpha;
        if (auto image = std::dynamic_pointer_cast<Image>(graphic)) {
            // A sprite tints the image by its colour and shows its glyph over the whole rectangle.
            const Sprite* sprite = image->ActiveSprite().get();
            if (sprite) {
                const engine::Color& tint = sprite->Color();
                color = {color.R * tint.R, color.G * tint.G, color.B * tint.B, color.A * tint.A};
            }
            Rect filled = area;
            filled.Width *= image->FillAmount();
            if (color.A > 0.f && filled.Width > 0.f) out.AddRect(filled, color);
            if (sprite && color.A > 0.f && !sprite->Glyph().empty()) {
                // The glyph takes 70% of the height, held between 6 and 160 pixels: 40 gives 28,
                // while 5 would give 3.5 and is raised to 6.
                const float pixels = std::clamp(area.Height * 0.7f, 6.f, 160.f);
                out.AddText(sprite->Glyph(), area, {1.f, 1.f, 1.f, color.A}, pixels);
            }
        } else if (auto text = std::dynamic_pointer_cast<Text>(graphic)) {
            const float pixels = std::clamp(area.Height * 0.7f, 6.f, 160.f);
            if (color.A > 0.f && !text->GetText().empty()) out.AddText(PlainText(text->GetText()), area, color, pixels);
        }
        // Uses the full area and ignores alpha, so a transparent or partly filled image still
        // becomes a target.
        if (graphic->RaycastTarget && groups.BlocksRaycasts) out.AddHitTarget(area, graphic);
    }
}

} // namespace engine
