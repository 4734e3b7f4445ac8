#pragma once
// One frame of a Player's loaded scenes as a DrawList: the shown camera's view of the visuals
// (with the world bend), then the canvases over it. The camera's pixel size follows the frame's.
// Without a camera the frame is the canvases over black.
#include "engine/render/DrawList.h"
#include "engine/render/SceneDrawer.h"
#include "engine/ui/CanvasDrawer.h"

#include <memory>
#include <vector>

namespace engine {

class Player;

class FrameComposer {
public:
    void Compose(Player& player, int width, int height, DrawList& out);

private:
    SceneDrawer _scene;
    CanvasDrawer _canvases;
    std::vector<std::shared_ptr<GameObject>> _roots;
};

} // namespace engine
