/*
 * Ties a camera's place in the stack to the enabled state of its component, and binds the stack
 * service with its model in the container. Enabling hands the camera and its priority to the
 * service; disabling resolves the same reference again and takes the camera out. Both steps do
 * nothing when no service was injected.
 */
#include "framework/ui/CameraStack/CameraRegistrationComponent.h"

#include "engine/core/ComponentRegistration.h"
#include "engine/di/Container.h"
#include "engine/di/InjectableRegistry.h"
#include "framework/core/Logger/HKLogger.h"
#include "framework/ui/CameraStack/CameraStackInstaller.h"
#include "framework/ui/CameraStack/CameraStackService.h"
#include "framework/ui/UiRoot.h"

namespace Hearthkit::CameraStack {

void CameraRegistrationComponent::OnEnable() {
    if (!_cameraStackService) return;
    auto camera = Camera.Get();
    if (!camera) {
        // Nothing to stack: the stack would meet an empty entry on every rebuild.
        Logger::HKLogger::Warning("The camera registration on " + Name() + " has no camera" +
                                  (Camera.IsSet() ? " (nothing is at '" + Camera.Path() + "')" : "") + "; it is skipped");
        return;
    }
    // Priority is read only at this moment, so a change made while enabled counts from the next
    // enable.
    _cameraStackService->RegisterCamera(camera, Priority);
}

void CameraRegistrationComponent::OnDisable() {
    auto camera = Camera.Get();
    if (_cameraStackService && camera) _cameraStackService->UnregisterCamera(camera);
}

void CameraStackInstaller::Install(engine::di::Container& container) {
    // The model is offered to CameraStackService alone, so that changes to the list go through the
    // service, which rebuilds the stack after them.
    container.Bind<CameraStackModel>().AsSingle().WhenInjectedInto<CameraStackService>();
    container.Bind<ICameraStackService>().To<CameraStackService>().AsSingle();
}

void CameraStackInstaller::Describe(engine::content::Fields<CameraStackInstaller>& fields) {
    fields.Base<Installers::BaseInstaller>();
}

TW_REGISTER_COMPONENT(CameraRegistrationComponent);
TW_DI_INJECTABLE(CameraRegistrationComponent);
TW_REGISTER_TYPE(CameraStackInstaller);

} // namespace Hearthkit::CameraStack
