#include "engine/ui/FrameComposer.h"

#include "engine/core/Player.h"
#include "engine/core/Scene.h"

namespace engine {

void FrameComposer::Compose(Player& player, int width, int height, DrawList& out) {
    out.Reset(width, height);
    out.Clear = {Color::Black(), Color::Black()};
    if (auto camera = SceneDrawer::ShownCamera()) {
        if (camera->PixelWidth() != width || camera->PixelHeight() != height) camera->SetPixelSize(width, height);
        _scene.Draw(*camera, SceneDrawer::CurrentBend(), out);
    }
    auto& scenes = player.Scenes();
    _roots.clear();
    for (const auto& scene : scenes.OpenScenes())
        for (auto& root : scene->GetRootGameObjects()) _roots.push_back(std::move(root));
    for (auto& root : scenes.DontDestroyOnLoadScene()->GetRootGameObjects()) _roots.push_back(std::move(root));
    _canvases.Draw(_roots, out);
    _roots.clear();
}

} // namespace engine
