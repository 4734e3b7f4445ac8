#pragma once
// Draws the headless canvases into a DrawList, over the scene: every enabled root canvas in a
// screen-space mode, lowest SortingOrder first (ties in the order found), each element after its
// parent. A root canvas's rectangle is the screen divided by its scale factor (it is resized to
// that, as a canvas follows its screen); elements keep their anchored layout inside it. Images are
// filled rectangles in their colour (sprites have no pixels here: a sprite tints the image by its
// own colour and writes its glyph, in white, centred over the image), cut to their fill amount from
// the left; labels are their plain text centred in their rectangle at a size that fits its height.
// Colours carry the alpha of the enclosing canvas groups. Graphics that take raycasts under groups
// that block them become the list's hit targets.
//
// World-space canvases are not drawn.
#include "engine/core/GameObject.h"
#include "engine/math/Vector2.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Canvas;
class CanvasScaler;
class DrawList;

class CanvasDrawer {
public:
    // How many screen pixels one canvas unit takes on a width x height screen.
    static float ScaleFactor(const CanvasScaler* scaler, int width, int height);
    // The text a label shows: rich-text tags such as <b> or <color=#fff> removed.
    static std::string PlainText(const std::string& richText);

    // Draws the canvases found under `roots` (root objects of the loaded scenes).
    void Draw(const std::vector<std::shared_ptr<GameObject>>& roots, DrawList& out);

private:
    void DrawCanvas(Canvas& canvas, DrawList& out);

    std::vector<std::shared_ptr<Canvas>> _canvases;
};

} // namespace engine
