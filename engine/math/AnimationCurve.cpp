/*
 * Evaluates a keyframed curve by cubic Hermite interpolation, wraps it as an ease function, and
 * describes and checks its fields for loading. Evaluate relies on the order that Validate demands:
 * strictly ascending times keep the span of a segment above zero.
 */
#include "engine/math/AnimationCurve.h"

#include <cmath>
#include <string>

#include "engine/content/FieldCodecs.h"
#include "engine/content/ReadContext.h"

namespace engine {

float AnimationCurve::Evaluate(float time) const {
    if (Keys.empty()) return 0.f;
    if (time <= Keys.front().Time) return Keys.front().Value;
    if (time >= Keys.back().Time) return Keys.back().Value;
    // Few keys: a linear walk finds the segment holding `time`.
    std::size_t i = 1;
    while (Keys[i].Time < time) ++i;
    // The end checks above leave a finite time strictly between the first and last key, so the
    // walk stops within the list.
    const Keyframe& a = Keys[i - 1];
    const Keyframe& b = Keys[i];
    const float span = b.Time - a.Time;
    const float s = (time - a.Time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    // Tangents are slopes per time unit, hence their scaling by span below. At s = 0.5 the four
    // weights are 0.5, 0.125, 0.5 and -0.125.
    const float h00 = 2.f * s3 - 3.f * s2 + 1.f;
    const float h10 = s3 - 2.f * s2 + s;
    const float h01 = -2.f * s3 + 3.f * s2;
    const float h11 = s3 - s2;
    return h00 * a.Value + h10 * span * a.OutTangent + h01 * b.Value + h11 * span * b.InTangent;
}

std::function<float(float)> AnimationCurve::AsEase() const {
    return [curve = *this](float t) { return curve.Evaluate(t); };
}

void Keyframe::Describe(content::Fields<Keyframe>& fields) {
    fields.Field("Time", &Keyframe::Time);
    fields.Field("Value", &Keyframe::Value);
    fields.Field("InTangent", &Keyframe::InTangent);
    fields.Field("OutTangent", &Keyframe::OutTangent);
}

void AnimationCurve::Describe(content::Fields<AnimationCurve>& fields) { fields.Field("Keys", &AnimationCurve::Keys); }

void AnimationCurve::Validate(const content::ReadContext& ctx) const {
    for (std::size_t i = 0; i < Keys.size(); ++i) {
        const Keyframe& k = Keys[i];
        if (!std::isfinite(k.Time) || !std::isfinite(k.Value) || !std::isfinite(k.InTangent) || !std::isfinite(k.OutTangent))
            ctx.Fail("key " + std::to_string(i) + " of the curve is not a finite number");
        // Equal times fail too, since Evaluate would divide by a zero span.
        if (i > 0 && !(Keys[i - 1].Time < k.Time))
            ctx.Fail("the curve's key times must ascend (key " + std::to_string(i) + ")");
    }
}

} // namespace engine
