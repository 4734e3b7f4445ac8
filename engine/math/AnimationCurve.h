#pragma once
// An authored curve: keyframes of time and value with in and out tangents, a cubic Hermite
// segment between each two keys and the end values held outside them. Usable as a tween ease
// (AsEase), where time is the tween's progress 0..1.
#include <functional>
#include <vector>

namespace engine::content {
template <class T>
class Fields;
class ReadContext;
} // namespace engine::content

namespace engine {

struct Keyframe {
    float Time = 0.f;
    float Value = 0.f;
    // Slopes (value per time unit) arriving at and leaving the key.
    float InTangent = 0.f;
    float OutTangent = 0.f;

    static void Describe(content::Fields<Keyframe>& fields);
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys) : Keys(std::move(keys)) {}

    // Ascending times, none repeated (checked at load).
    std::vector<Keyframe> Keys;

    // 0 without keys; the first or last value outside the keys' times.
    float Evaluate(float time) const;
    // An ease that evaluates a copy of this curve (an engine::EaseCurve).
    std::function<float(float)> AsEase() const;

    static void Describe(content::Fields<AnimationCurve>& fields);
    void Validate(const content::ReadContext& ctx) const;
};

} // namespace engine
