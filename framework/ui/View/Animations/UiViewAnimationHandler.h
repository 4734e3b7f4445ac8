#pragma once
// Plays a view's animation set-ups together and calls back after the longest configured one:
// D = the largest delay + duration over the set-ups, in whole milliseconds of real time. With no
// set-up (or D = 0) the callback runs at once, inside the call. Nothing is cancelled: the callback
// comes whatever happened to the view meanwhile. A set-up without a configuration, a target, or
// what its configuration animates (a canvas group for a fade) is skipped with a warning.
#include "engine/content/Access.h"
#include "engine/content/Fields.h"
#include "engine/content/Ref.h"
#include "engine/core/Component.h"
#include "engine/tasks/Detached.h"
#include "framework/ui/View/Animations/BaseUiViewAnimationConfig.h"
#include "framework/ui/View/Animations/IUiViewAnimationHandler.h"

#include <memory>
#include <vector>

namespace Hearthkit::Ui::View::Animations {

struct AnimationSetup {
    std::shared_ptr<BaseUiViewAnimationConfig> Config;
    engine::content::Ref<engine::GameObject> Target;

private:
    friend struct engine::content::Access;
    static void Describe(engine::content::Fields<AnimationSetup>& f) {
        f.Field("Config", &AnimationSetup::Config);
        f.Field("Target", &AnimationSetup::Target);
    }
};

class UiViewAnimationHandler final : public engine::Component, public IUiViewAnimationHandler {
public:
    std::vector<AnimationSetup>& Setups() { return _setups; }

    void PlayCloseAnimation(std::function<void()> callback) override;
    void PlayOpenAnimation(std::function<void()> callback) override;

    // The wait in milliseconds for the given durations, cut toward zero.
    static int WaitMilliseconds(float seconds);

private:
    friend struct engine::content::Access;
    static void Describe(engine::content::Fields<UiViewAnimationHandler>& f) {
        f.Base<engine::Component>();
        f.Field("Setups", &UiViewAnimationHandler::_setups);
    }

    void Play(bool intro, std::function<void()> callback);
    static engine::Detached WaitThenCall(int milliseconds, std::function<void()> callback);

    std::vector<AnimationSetup> _setups;
};

} // namespace Hearthkit::Ui::View::Animations
