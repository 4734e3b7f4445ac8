/*
 * Starts the intro or outro of every usable set-up in one pass, then waits once for the longest of
 * them instead of listening to the tweens. The callback therefore depends on the configured times
 * alone.
 */
#include "framework/ui/View/Animations/UiViewAnimationHandler.h"

#include "engine/core/ComponentRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/tasks/Delay.h"
#include "framework/core/Logger/HKLogger.h"

#include <algorithm>

namespace Hearthkit::Ui::View::Animations {

// 0.2505 seconds gives 250, and anything under one millisecond gives 0.
int UiViewAnimationHandler::WaitMilliseconds(float seconds) {
    return engine::Mathf::TruncateToInt(seconds * 1000.f);
}

void UiViewAnimationHandler::PlayOpenAnimation(std::function<void()> callback) { Play(true, std::move(callback)); }

void UiViewAnimationHandler::PlayCloseAnimation(std::function<void()> callback) { Play(false, std::move(callback)); }

void UiViewAnimationHandler::Play(bool intro, std::function<void()> callback) {
    bool any = false;
    float longest = 0.f;
    for (auto& setup : _setups) {
        auto target = setup.Target.Get();
        std::string missing;
        // The order matters: MissingOn is called on the configuration with the target
        // dereferenced, so both must be known to exist first.
        if (!setup.Config) missing = "a configuration";
        else if (!target) missing = "a target";
        else missing = setup.Config->MissingOn(*target);
        if (!missing.empty()) {
            Logger::HKLogger::Warning("Skipping an animation set-up of " + Name() + " without " + missing);
            continue;
        }
        any = true;
        if (intro) {
            setup.Config->PlayIntro(target);
            // Set-ups run side by side, so their times are not added up: 0.1 + 0.3 and 0 + 0.5
            // seconds give a wait of 500 milliseconds.
            longest = std::max(longest, setup.Config->IntroDelay() + setup.Config->IntroDuration());
        } else {
            setup.Config->PlayOutro(target);
            longest = std::max(longest, setup.Config->OutroDelay() + setup.Config->OutroDuration());
        }
    }
    // Nothing was started, but the callback must still come, since the view reaches Opened or
    // Closed through it.
    if (!any) {
        if (callback) callback();
        return;
    }
    WaitThenCall(WaitMilliseconds(longest), std::move(callback));
}

// Static, with its arguments taken by value: they live in the coroutine's frame, so the wait can
// outlast both the caller and the handler.
engine::Detached UiViewAnimationHandler::WaitThenCall(int milliseconds, std::function<void()> callback) {
    auto wait = engine::Delay(milliseconds > 0 ? milliseconds : 0);
    co_await wait;
    if (callback) callback();
}

TW_REGISTER_COMPONENT(UiViewAnimationHandler);
TW_REGISTER_TYPE(AnimationSetup);

} // namespace Hearthkit::Ui::View::Animations
