#pragma once
// A mouse or finger over the frame last drawn: a press on the topmost hit target under it sends
// PointerDown to the event trigger on that element (or its nearest ancestor with one); the release
// sends PointerUp to the pressed trigger and, when it ends over the element it started on, clicks
// the element's button and sends PointerClick. Only what a pointer could reach is sent anything,
// exactly as UiDriver's presses and clicks.
#include "engine/core/Component.h"

#include <memory>

namespace engine {

class DrawList;

class PointerRouter {
public:
    // Raster pixels of `frame` (origin top-left). Returns whether a hit target was under the pointer.
    bool Press(const DrawList& frame, float x, float y);
    // Returns whether a button was clicked.
    bool Release(const DrawList& frame, float x, float y);

private:
    std::weak_ptr<Component> _pressed;
};

} // namespace engine
