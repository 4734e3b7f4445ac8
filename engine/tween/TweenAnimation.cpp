/*
 * Drives a transform's uniform scale with a single 0 to 1 tween, whose value is both the reported
 * progress and the blend between the two scales. Awake enters the component in a shared registry
 * of weak pointers, through which the by-id calls find it. Start and Play go to Restart when a new
 * tween is needed, and OnDestroy kills the tween.
 */
#include "engine/tween/TweenAnimation.h"

#include "engine/content/Durations.h"
#include "engine/core/ComponentRegistration.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {
std::vector<std::weak_ptr<TweenAnimation>>& Registry() {
    static std::vector<std::weak_ptr<TweenAnimation>> animations;
    return animations;
}

template <class F>
int ForId(std::string_view id, F action) {
    auto& all = Registry();
    std::erase_if(all, [](const auto& w) { return w.expired(); });
    // If an action led to another animation's Awake, its push_back would invalidate iterators into
    // the registry, so the loop runs over a copy.
    auto snapshot = all;
    int count = 0;
    for (auto& weak : snapshot)
        if (auto animation = weak.lock(); animation && animation->IsAlive() && animation->Id == id) {
            action(*animation);
            ++count;
        }
    return count;
}
} // namespace

void TweenAnimation::Restart() {
    // Two live tweens would both write the scale.
    if (_tween) _tween->Kill();
    _progress = 0.f;
    auto transform = GetTransform();
    if (!transform) return;
    // Applied now, so the object shows StartScale during the delay as well.
    transform->SetLocalScale(Vector3(StartScale, StartScale, StartScale));
    std::weak_ptr<Transform> weak = transform;
    // Copies, so edits to the two scales take effect at the next Restart. From 1 to 1.5, p = 0.5
    // gives 1.25.
    float from = StartScale, to = EndScale;
    auto tween = Tweens::To<float>([this] { return _progress; },
                                   [this, weak, from, to](float p) {
                                       _progress = p;
                                       if (auto t = weak.lock()) {
                                           float s = from + (to - from) * p;
                                           t->SetLocalScale(Vector3(s, s, s));
                                       }
                                   },
                                   1.f, Duration);
    // From comes first because the other setters return Tween&, which lacks it.
    tween->From(0.f).SetDelay(Delay).SetEase(Ease::Linear).SetUnscaled(UseUnscaledTime).SetTarget(SharedAs<Object>());
    _tween = tween;
}

void TweenAnimation::Pause() {
    if (_tween) _tween->Pause();
}

void TweenAnimation::Play() {
    // A finished tween has auto-killed itself, so Play starts it over.
    if (_tween && _tween->IsActive()) _tween->Play();
    else Restart();
}

bool TweenAnimation::IsPlaying() const { return _tween && _tween->IsPlaying(); }

float TweenAnimation::Progress() const { return _progress; }

int TweenAnimation::RestartById(std::string_view id) {
    return ForId(id, [](TweenAnimation& a) { a.Restart(); });
}
int TweenAnimation::PlayById(std::string_view id) {
    return ForId(id, [](TweenAnimation& a) { a.Play(); });
}
int TweenAnimation::PauseById(std::string_view id) {
    return ForId(id, [](TweenAnimation& a) { a.Pause(); });
}

void TweenAnimation::Awake() { Registry().push_back(SharedAs<TweenAnimation>()); }

void TweenAnimation::Start() {
    // Code may have called Play between Awake and Start; that run is left alone.
    if (PlayOnStart && !IsPlaying()) Restart();
}

void TweenAnimation::OnDestroy() {
    // The tween's callbacks hold a plain this, so it must not run on after the component.
    if (_tween) _tween->Kill();
    _tween.reset();
}

void TweenAnimation::Describe(content::Fields<TweenAnimation>& fields) {
    // All seven public data fields are bound here by name, so a new one needs its own line.
    fields.Field("Id", &TweenAnimation::Id);
    fields.Field("Duration", &TweenAnimation::Duration);
    fields.Field("Delay", &TweenAnimation::Delay);
    fields.Field("StartScale", &TweenAnimation::StartScale);
    fields.Field("EndScale", &TweenAnimation::EndScale);
    fields.Field("UseUnscaledTime", &TweenAnimation::UseUnscaledTime);
    fields.Field("PlayOnStart", &TweenAnimation::PlayOnStart);
}

void TweenAnimation::Validate(const content::ReadContext& ctx) const {
    content::CheckDuration(ctx, "Duration", Duration);
    content::CheckDuration(ctx, "Delay", Delay);
}

TW_REGISTER_COMPONENT(TweenAnimation);

} // namespace engine
