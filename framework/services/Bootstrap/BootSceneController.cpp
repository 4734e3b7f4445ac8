/*
 * Drives the boot from the component's Start: the logo wait and the bootstrap run side by side,
 * and Finish follows once both have ended. The bootstrap service must be injected through
 * Construct before Start, or the routine throws.
 */
#include "framework/services/Bootstrap/BootSceneController.h"

#include "engine/core/ComponentRegistration.h"
#include "engine/di/Container.h"
#include "engine/di/InjectableRegistry.h"
#include "engine/math/Mathf.h"
#include "engine/tasks/Delay.h"
#include "engine/tasks/WhenAll.h"

namespace Hearthkit::Bootstrap {

void BootSceneController::Construct(std::shared_ptr<IBootstrapService> bootstrapService) {
    _bootstrapService = std::move(bootstrapService);
}

int BootSceneController::LogoWaitMilliseconds(float duration, float delay) {
    // For example, 0.5 s and a delay of 0.0625 s give 562.5, so the wait is 562 ms.
    const float total = (duration + delay) * 1000.f;
    return engine::Mathf::TruncateToInt(total);
}

void BootSceneController::Start() {
    // The routine takes a shared pointer to the component, which keeps the object alive across its
    // waits.
    StartRoutine(SharedAs<BootSceneController>());
}

engine::Task<> BootSceneController::PlayCompanyLogoAnimation() {
    auto animation = CompanyLogoAnimation.Get();
    // Without a living animation the logo part is already complete, and only the bootstrap sets
    // the pace.
    if (!animation || !animation->IsAlive()) return engine::Task<>::Completed();
    animation->Restart();
    // Wall-clock time; the wait does not follow the animation itself.
    const int wait = LogoWaitMilliseconds(animation->Duration, animation->Delay);
    return wait > 0 ? engine::Delay(wait) : engine::Task<>::Completed();
}

engine::Detached BootSceneController::StartRoutine(std::shared_ptr<BootSceneController> self) {
    auto logo = self->PlayCompanyLogoAnimation();
    if (!self->_bootstrapService) throw engine::InvalidOperationException("BootSceneController has no IBootstrapService: it was not injected");
    auto run = self->_bootstrapService->Run();
    // Both must end; the bootstrap's failure is first in the list, so it wins when both fail.
    auto both = engine::WhenAll(std::vector<engine::Task<>>{run, logo});
    co_await both;
    // Finish unloads the loading scene, so a logo that outlasts the boot keeps that scene loaded
    // until its wait ends.
    auto finish = self->_bootstrapService->Finish();
    co_await finish;
}

void BootSceneController::Describe(engine::content::Fields<BootSceneController>& fields) {
    fields.Field("CompanyLogoAnimation", &BootSceneController::CompanyLogoAnimation);
}

TW_REGISTER_COMPONENT(BootSceneController);
TW_DI_INJECTABLE(BootSceneController);

} // namespace Hearthkit::Bootstrap
