/*
 * Each configuration animates one property of a target object through the tween library. An intro
 * writes the start value at once and then tweens to the shown value; an outro writes nothing first
 * and tweens from where the property stands to the initial value. Both look up what they animate
 * on every call and keep no state of their own, so one asset can serve several views. Neither
 * reports the end of its tween: the caller has to work it out from the delays and durations.
 */
#include "framework/ui/View/Animations/UiViewAnimationConfigs.h"

#include "engine/content/Registration.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"


namespace {

// The tween's two functions hold the group weakly, so they do not keep a destroyed view's group
// alive: the getter then answers 0 and the setter does nothing.
void FadeTo(const std::shared_ptr<engine::CanvasGroup>& group, float alpha, float duration, float delay, engine::Ease ease) {
    std::weak_ptr<engine::CanvasGroup> weak = group;
    auto tween = engine::Tweens::To<float>([weak] { auto g = weak.lock(); return g ? g->Alpha : 0.f; },
                                           [weak](float a) { if (auto g = weak.lock()) g->Alpha = a; }, alpha, duration);
    // Unscaled time also matches the animation handler's wait, which is in real time: at half time
    // scale a scaled 0.3 second fade would take 0.6 seconds and the callback would come before its
    // end.
    tween->SetDelay(delay).SetEase(ease).SetUnscaled(true).SetTarget(group);
}

void MoveTo(const std::shared_ptr<engine::RectTransform>& rect, engine::Vector2 position, float duration, float delay,
            engine::Ease ease) {
    std::weak_ptr<engine::RectTransform> weak = rect;
    auto tween = engine::Tweens::To<engine::Vector2>(
        [weak] { auto r = weak.lock(); return r ? r->AnchoredPosition() : engine::Vector2(); },
        [weak](engine::Vector2 p) { if (auto r = weak.lock()) r->SetAnchoredPosition(p); }, position, duration);
    tween->SetDelay(delay).SetEase(ease).SetUnscaled(true).SetTarget(rect);
}

// Dereferences the target without a check, so callers must rule out null first, as both callers
// here do.
void ScaleTo(const std::shared_ptr<engine::GameObject>& target, float scale, float duration, float delay, engine::Ease ease) {
    auto tween = engine::Tweens::Scale(target->GetTransform(), scale, duration);
    tween->SetDelay(delay).SetEase(ease).SetUnscaled(true);
}

} // namespace

// The handler logs this text after the word "without", so it has to be a noun phrase.
std::string FadeUiViewAnimationConfig::MissingOn(const engine::GameObject& target) const {
    return target.GetComponent<engine::CanvasGroup>() ? std::string() : std::string("a canvas group");
}

std::string MoveUiViewAnimationConfig::MissingOn(const engine::GameObject& target) const {
    return target.GetComponent<engine::RectTransform>() ? std::string() : std::string("a rectangle");
}

void FadeUiViewAnimationConfig::PlayIntro(const std::shared_ptr<engine::GameObject>& target) const {
    auto group = target ? target->GetComponent<engine::CanvasGroup>() : nullptr;
    if (!group) return;
    // Written before the tween starts: with a delay of 0.2 seconds the group would otherwise show
    // its old alpha for that time and then jump.
    group->Alpha = 0.f;
    FadeTo(group, TargetAlpha, IntroDuration(), IntroDelay(), IntroEase);
}

void FadeUiViewAnimationConfig::PlayOutro(const std::shared_ptr<engine::GameObject>& target) const {
    auto group = target ? target->GetComponent<engine::CanvasGroup>() : nullptr;
    if (!group) return;
    // No start value is written here, so a group at alpha 0.4 when the outro is asked for does not
    // jump to TargetAlpha first.
    FadeTo(group, InitialAlpha, OutroDuration(), OutroDelay(), OutroEase);
}

void MoveUiViewAnimationConfig::PlayIntro(const std::shared_ptr<engine::GameObject>& target) const {
    auto rect = target ? target->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) return;
    // With both positions left at their default this puts the rectangle at (0, 0) and the tween
    // has no distance to cover.
    rect->SetAnchoredPosition(InitialPosition);
    MoveTo(rect, FinalPosition, IntroDuration(), IntroDelay(), IntroEase);
}

void MoveUiViewAnimationConfig::PlayOutro(const std::shared_ptr<engine::GameObject>& target) const {
    auto rect = target ? target->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) return;
    MoveTo(rect, InitialPosition, OutroDuration(), OutroDelay(), OutroEase);
}

void ScaleUiViewAnimationConfig::PlayIntro(const std::shared_ptr<engine::GameObject>& target) const {
    // A null check is enough: scaling needs only the transform, so this class keeps the base's
    // MissingOn, which reports nothing.
    if (!target) return;
    // With the defaults the object is at scale 0 through the delay and then grows to 1.
    target->GetTransform()->SetLocalScale(engine::Vector3(InitialScale, InitialScale, InitialScale));
    ScaleTo(target, TargetScale, IntroDuration(), IntroDelay(), IntroEase);
}

void ScaleUiViewAnimationConfig::PlayOutro(const std::shared_ptr<engine::GameObject>& target) const {
    if (!target) return;
    ScaleTo(target, InitialScale, OutroDuration(), OutroDelay(), OutroEase);
}

// The base describes the four timings, so only the fade's own fields are listed. The strings stand
// apart from the member names: renaming a member does not change the field's name in content.
void FadeUiViewAnimationConfig::Describe(engine::content::Fields<FadeUiViewAnimationConfig>& f) {
    f.Base<BaseUiViewAnimationConfig>();
    f.Field("InitialAlpha", &FadeUiViewAnimationConfig::InitialAlpha);
    f.Field("IntroEase", &FadeUiViewAnimationConfig::IntroEase);
    f.Field("OutroEase", &FadeUiViewAnimationConfig::OutroEase);
    f.Field("TargetAlpha", &FadeUiViewAnimationConfig::TargetAlpha);
}

void MoveUiViewAnimationConfig::Describe(engine::content::Fields<MoveUiViewAnimationConfig>& f) {
    f.Base<BaseUiViewAnimationConfig>();
    f.Field("IntroEase", &MoveUiViewAnimationConfig::IntroEase);
    f.Field("OutroEase", &MoveUiViewAnimationConfig::OutroEase);
    f.Field("InitialPosition", &MoveUiViewAnimationConfig::InitialPosition);
    f.Field("FinalPosition", &MoveUiViewAnimationConfig::FinalPosition);
}

void ScaleUiViewAnimationConfig::Describe(engine::content::Fields<ScaleUiViewAnimationConfig>& f) {
    f.Base<BaseUiViewAnimationConfig>();
    f.Field("InitialScale", &ScaleUiViewAnimationConfig::InitialScale);
    f.Field("IntroEase", &ScaleUiViewAnimationConfig::IntroEase);
    f.Field("OutroEase", &ScaleUiViewAnimationConfig::OutroEase);
    f.Field("TargetScale", &ScaleUiViewAnimationConfig::TargetScale);
}

TW_REGISTER_TYPE(FadeUiViewAnimationConfig);
TW_REGISTER_TYPE(MoveUiViewAnimationConfig);
TW_REGISTER_TYPE(ScaleUiViewAnimationConfig);
