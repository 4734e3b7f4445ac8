/*
 * Builds one frame back to front: the camera's view of the scene, a card for each playing sequence
 * on the open scenes' roots, then the canvases. The list is reset first because CanvasDrawer reads
 * its size from it.
 */
#include "engine/ui/FrameComposer.h"

#include "engine/core/GameObject.h"
#include "engine/render/SequencePlayer.h"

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
    // A playing sequence has no pictures of its own: a card with its object's name stands for it.
    for (const auto& root : _roots) {
        auto sequence = root->GetComponent<SequencePlayer>();
        if (!sequence || !sequence->IsPlaying()) continue;
        // Centred on the screen: at 1000x500 it starts at 300, 210 and measures 400 by 80.
        const Rect card(width * 0.3f, height * 0.42f, width * 0.4f, height * 0.16f);
        out.AddRect(card, Color(0.1f, 0.1f, 0.18f, 0.85f));
        out.AddText(root->Name(), card, Color(1.f, 1.f, 1.f, 1.f), height * 0.05f);
    }
    // Added last, so on equal SortingOrder these canvases are drawn over those of the open scenes.
    for (auto& root : scenes.DontDestroyOnLoadScene()->GetRootGameObjects()) _roots.push_back(std::move(root));
    _canvases.Draw(_roots, out);
    _roots.clear();
}

} // namespace engine
