#pragma once
#include "engine/di/Types.h"
#include "framework/ui/CameraStack/CameraStackModel.h"
#include "framework/ui/CameraStack/ICameraStackService.h"

namespace Hearthkit::Ui {
class UiRoot;
}

namespace Hearthkit::CameraStack {

class CameraStackService final : public ICameraStackService {
public:
    using Interfaces = engine::di::Types<ICameraStackService>;
    using Inject = engine::di::Deps<CameraStackModel, Ui::UiRoot>;
    // The UI camera starts as the base camera; its render type is left as authored.
    CameraStackService(std::shared_ptr<CameraStackModel> cameraStackModel, const std::shared_ptr<Ui::UiRoot>& uiRoot);

    std::shared_ptr<engine::Camera> GetBaseCamera() override { return _baseCamera; }
    // No duplicate check: a camera registered twice is listed twice.
    void RegisterCamera(const std::shared_ptr<engine::Camera>& camera, int priority) override;
    // Removes the first occurrence in ascending priority, stopping at the priority whose list it
    // empties; the unregistered camera keeps its render type and stack.
    void UnregisterCamera(const std::shared_ptr<engine::Camera>& camera) override;

private:
    void Rebuild();

    std::shared_ptr<CameraStackModel> _cameraStackModel;
    std::shared_ptr<engine::Camera> _uiCamera;
    std::shared_ptr<engine::Camera> _baseCamera;
};

} // namespace Hearthkit::CameraStack
