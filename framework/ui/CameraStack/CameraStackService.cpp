/*
 * Turns the model's priority map into one base camera with a list of overlays. Registering and
 * unregistering first edit the model and then recompute the whole stack from it, so no incremental
 * state has to be kept in step. Removing the last scene camera takes a separate path that hands
 * the base role back to the UI camera.
 */
#include "framework/ui/CameraStack/CameraStackService.h"

#include "engine/pools/CollectionPool.h"
#include "engine/render/Camera.h"
#include "framework/ui/UiRoot.h"

#include <algorithm>

namespace Hearthkit::CameraStack {

CameraStackService::CameraStackService(std::shared_ptr<CameraStackModel> cameraStackModel,
                                       const std::shared_ptr<Ui::UiRoot>& uiRoot)
    : _cameraStackModel(std::move(cameraStackModel)), _uiCamera(uiRoot ? uiRoot->UiCamera() : nullptr), _baseCamera(_uiCamera) {}

void CameraStackService::RegisterCamera(const std::shared_ptr<engine::Camera>& camera, int priority) {
    // Indexing creates the list for a new priority, and the push fills it at once, so no empty
    // list is left behind.
    _cameraStackModel->CameraStack[priority].push_back(camera);
    Rebuild();
}

void CameraStackService::UnregisterCamera(const std::shared_ptr<engine::Camera>& camera) {
    auto& stack = _cameraStackModel->CameraStack;
    for (auto it = stack.begin(); it != stack.end(); ++it) {
        auto& list = it->second;
        auto found = std::find(list.begin(), list.end(), camera);
        if (found == list.end()) continue;
        list.erase(found);
        if (list.empty()) {
            // Erasing the entry invalidates the iterator, so the loop must end here before it is
            // advanced.
            stack.erase(it);
            break;
        }
    }
    if (!stack.empty()) {
        Rebuild();
        return;
    }
    // Rebuild picks a base only from scene cameras; with none left it would keep the removed one,
    // so the UI camera is restored here instead.
    _baseCamera = _uiCamera;
    if (_uiCamera) _uiCamera->SetRenderType(engine::CameraRenderType::Base);
}

void CameraStackService::Rebuild() {
    auto overlays = engine::ListPool<std::shared_ptr<engine::Camera>>::Lease();
    bool first = true;
    for (auto& [priority, cameras] : _cameraStackModel->CameraStack) {
        for (auto& camera : cameras) {
            // With A at 10, B at 0 and C at 10, registered in that order, B becomes the base and
            // the overlays are A, C and then the UI camera.
            if (first) {
                first = false;
                _baseCamera = camera;
                camera->SetRenderType(engine::CameraRenderType::Base);
            } else {
                camera->SetRenderType(engine::CameraRenderType::Overlay);
                overlays->push_back(camera);
            }
        }
    }
    if (_uiCamera) {
        if (_uiCamera->RenderType() == engine::CameraRenderType::Base) _uiCamera->SetRenderType(engine::CameraRenderType::Overlay);
        overlays->push_back(_uiCamera);
    }
    if (!_baseCamera) return;
    // Clearing first keeps overlays from an earlier rebuild from being listed again or outliving
    // their registration.
    _baseCamera->ClearCameraStack();
    for (auto& overlay : *overlays) _baseCamera->AddToCameraStack(overlay);
}

} // namespace Hearthkit::CameraStack
