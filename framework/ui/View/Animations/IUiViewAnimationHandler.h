#pragma once
#include <functional>

namespace Hearthkit::Ui::View::Animations {

// Plays a view's open and close animations and calls back when they should have ended.
class IUiViewAnimationHandler {
public:
    virtual ~IUiViewAnimationHandler() = default;
    virtual void PlayCloseAnimation(std::function<void()> callback) = 0;
    virtual void PlayOpenAnimation(std::function<void()> callback) = 0;
};

} // namespace Hearthkit::Ui::View::Animations
