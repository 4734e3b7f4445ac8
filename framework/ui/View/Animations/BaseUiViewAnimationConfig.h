#pragma once
// A view animation configuration (a shared data asset): intro and outro delays and durations in
// seconds; PlayIntro and PlayOutro start a tween on a target object and return at once. Tweens run
// on unscaled time so views animate while the game's time scale is 0.
#include "engine/content/Access.h"
#include "engine/content/Fields.h"

#include <memory>
#include <string>

namespace engine {
class GameObject;
}

namespace Hearthkit::Ui::View::Animations {

class BaseUiViewAnimationConfig {
public:
    virtual ~BaseUiViewAnimationConfig() = default;

    float IntroDelay() const { return _introDelay; }
    float IntroDuration() const { return _introDuration; }
    float OutroDelay() const { return _outroDelay; }
    float OutroDuration() const { return _outroDuration; }

    // What the target lacks for this animation (empty when nothing).
    virtual std::string MissingOn(const engine::GameObject& target) const { (void)target; return {}; }

    virtual void PlayIntro(const std::shared_ptr<engine::GameObject>& target) const = 0;
    virtual void PlayOutro(const std::shared_ptr<engine::GameObject>& target) const = 0;

    void SetTimings(float introDelay, float introDuration, float outroDelay, float outroDuration) {
        _introDelay = introDelay;
        _introDuration = introDuration;
        _outroDelay = outroDelay;
        _outroDuration = outroDuration;
    }

protected:
    friend struct engine::content::Access;
    static void Describe(engine::content::Fields<BaseUiViewAnimationConfig>& f) {
        f.Field("IntroDelay", &BaseUiViewAnimationConfig::_introDelay);
        f.Field("IntroDuration", &BaseUiViewAnimationConfig::_introDuration);
        f.Field("OutroDelay", &BaseUiViewAnimationConfig::_outroDelay);
        f.Field("OutroDuration", &BaseUiViewAnimationConfig::_outroDuration);
    }

private:
    float _introDelay = 0.f;
    float _introDuration = 0.3f;
    float _outroDelay = 0.f;
    float _outroDuration = 0.3f;
};

} // namespace Hearthkit::Ui::View::Animations
