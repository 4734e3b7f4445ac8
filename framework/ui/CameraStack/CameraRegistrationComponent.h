/*
 * Carries the authored camera reference and priority, and the injected service that its enable and
 * disable hooks call.
 */
#pragma once
// Registers its camera with the camera stack while enabled.
#include "engine/content/Access.h"
#include "engine/content/Fields.h"
#include "engine/content/Ref.h"
#include "engine/core/Component.h"
#include "engine/di/Types.h"
#include "engine/render/Camera.h"
#include "framework/ui/CameraStack/ICameraStackService.h"

namespace Hearthkit::CameraStack {

class CameraRegistrationComponent final : public engine::Component {
public:
    using Inject = engine::di::Deps<ICameraStackService>;
    // Must run before OnEnable for the camera to be registered, because a null service makes that
    // hook return at once.
    void Construct(std::shared_ptr<ICameraStackService> cameraStackService) { _cameraStackService = std::move(cameraStackService); }

    engine::content::Ref<engine::Camera> Camera;
    // Lower values come earlier in the stack: of 0 and 5, the camera with 0 is the base. Equal
    // values keep registration order.
    int Priority = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend struct engine::content::Access;
    static void Describe(engine::content::Fields<CameraRegistrationComponent>& f) {
        f.Base<engine::Component>();
        f.Field("Camera", &CameraRegistrationComponent::Camera);
        f.Field("Priority", &CameraRegistrationComponent::Priority);
    }
    std::shared_ptr<ICameraStackService> _cameraStackService;
};

} // namespace Hearthkit::CameraStack
