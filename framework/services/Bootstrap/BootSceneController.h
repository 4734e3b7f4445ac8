#pragma once
// Starts the application from the boot scene: plays the company-logo animation and runs the
// bootstrap together, waits for both, then finishes the bootstrap. Nobody waits for the start
// routine, so a failure reaches only the log (and Finish is then not called).
#include "engine/content/Ref.h"
#include "engine/core/Component.h"
#include "engine/di/Types.h"
#include "engine/tasks/Detached.h"
#include "engine/tween/TweenAnimation.h"
#include "framework/services/Bootstrap/IBootstrapService.h"

#include <memory>

namespace engine::content {
template <class T>
class Fields;
}

namespace Hearthkit::Bootstrap {

class BootSceneController : public engine::Component {
public:
    using Inject = engine::di::Deps<IBootstrapService>;
    void Construct(std::shared_ptr<IBootstrapService> bootstrapService);

    // The authored logo animation; may be left empty.
    engine::content::Ref<engine::TweenAnimation> CompanyLogoAnimation;

    static void Describe(engine::content::Fields<BootSceneController>& fields);

    // The wait of the logo animation in whole milliseconds: (duration + delay) × 1000 in float, truncated.
    static int LogoWaitMilliseconds(float duration, float delay);

protected:
    void Start() override;

private:
    static engine::Detached StartRoutine(std::shared_ptr<BootSceneController> self);
    engine::Task<> PlayCompanyLogoAnimation();

    std::shared_ptr<IBootstrapService> _bootstrapService;
};

} // namespace Hearthkit::Bootstrap
