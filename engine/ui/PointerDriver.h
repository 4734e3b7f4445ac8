#pragma once
// A pointer without a person: finds UI objects by path and presses them only where a finger could.
//
// Paths: "Popup/Buttons/Play" finds its first part anywhere in the loaded scenes (the
// kept-across-loads one included), depth first, and each later part as a direct child; FindBelow
// takes every part as a child, from a given object down (a widget below a view's object).
//
// Two ways to press. Click, Press and Release act on the component itself when a pointer could
// reach it (ui::PointerCanReach: active, enabled, under an enabled canvas, every enclosing canvas
// group interactable and blocking raycasts; a click also needs an interactable button). Tap goes
// through the canvas as a finger does: it draws the loaded canvases at the screen's size, puts the
// finger on the centre of what the widget draws and presses and releases there through a
// PointerRouter, so it reaches the widget only when nothing is drawn over that point; when it
// cannot, it says why and nothing is pressed.
#include "engine/core/GameObject.h"
#include "engine/render/DrawList.h"
#include "engine/ui/CanvasDrawer.h"
#include "engine/ui/PointerRouter.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Player;
}

namespace engine::ui {

// Why a tap does not reach a widget.
enum class TapRefusal {
    None,            // it reaches
    Missing,         // no live object at the path
    Inactive,        // the object or one of its parents is inactive
    NotPressable,    // no button or event trigger on the object
    Disabled,        // its button or event trigger is disabled
    NotInteractable, // its button, a canvas group or a disabled canvas keeps pointers out
    NotDrawn,        // nothing of it that a pointer can hit is drawn on the screen
    Covered,         // something else is drawn over it
};

struct TapResult {
    TapRefusal Refusal = TapRefusal::None;
    std::string CoveredBy; // for Covered: the path of the object on top, from its root
    bool Reached() const noexcept { return Refusal == TapRefusal::None; }
    // "it is inactive", "it is covered by Popup/Quit", ...; empty when it reached.
    std::string Reason() const;
};

class PointerDriver {
public:
    explicit PointerDriver(Player& player) : _player(player) {}

    // The live root objects of the loaded scenes, the kept-across-loads scene last.
    std::vector<std::shared_ptr<GameObject>> Roots() const;
    std::shared_ptr<GameObject> Find(std::string_view path) const;
    static std::shared_ptr<GameObject> FindBelow(const std::shared_ptr<GameObject>& root, std::string_view path);
    // "Root/Child/Leaf" for an object.
    static std::string PathOf(const GameObject& object);

    // Whether a click on the button at `path` would reach it.
    bool CanClick(std::string_view path) const;
    // Clicks the button at `path`; false (and nothing happens) when a pointer could not reach it.
    bool Click(std::string_view path);
    // Pointer down and up on the event trigger at `path`, when a pointer could reach it.
    bool Press(std::string_view path);
    bool Release(std::string_view path);

    // Whether a tap on `widget` would reach it, without pressing.
    TapResult CanTap(const std::shared_ptr<GameObject>& widget);
    // A finger's press and release on `widget` through the canvas, when it reaches.
    TapResult Tap(const std::shared_ptr<GameObject>& widget);

private:
    // The refusal before drawing; for None also where the finger goes (raster pixels).
    TapResult Aim(const std::shared_ptr<GameObject>& widget, float& x, float& y);

    Player& _player;
    CanvasDrawer _canvases;
    DrawList _frame;
    PointerRouter _router;
};

} // namespace engine::ui
