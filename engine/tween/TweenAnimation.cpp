#include "engine/tween/TweenAnimation.h"

#include "engine/content/Durations.h"
#include "engine/content/Serialization.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"

namespace engine {

void TweenAnimation::Restart() {
    _elapsed = 0.f;
    _playing = true;
    Apply();
}

float TweenAnimation::Progress() const {
    float t = _elapsed - Delay;
    if (!(t > 0.f)) return 0.f;
    if (!(Duration > 0.f) || t >= Duration) return 1.f;
    return t / Duration;
}

void TweenAnimation::Start() {
    if (PlayOnStart && !_playing) Restart();
}

void TweenAnimation::Update() {
    if (!_playing) return;
    _elapsed += UseUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime();
    Apply();
    if (Progress() >= 1.f) _playing = false;
}

void TweenAnimation::Apply() {
    const auto& transform = GetTransform();
    if (!transform) return;
    float s = StartScale + (EndScale - StartScale) * Progress();
    transform->SetLocalScale(Vector3(s, s, s));
}

void TweenAnimation::Describe(content::Fields<TweenAnimation>& fields) {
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
