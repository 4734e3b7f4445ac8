#pragma once
// An authored tween animation on an object: after its start delay it runs for its duration,
// scaling its object's transform uniformly from StartScale to EndScale. Restart plays it again
// from the beginning. It plays once started on scaled time, or on real time when UseUnscaledTime.
#include "engine/core/Component.h"

namespace engine::content {
template <class T>
class Fields;
class ReadContext;
} // namespace engine::content

namespace engine {

class TweenAnimation : public Component {
public:
    float Duration = 1.f;
    float Delay = 0.f;
    float StartScale = 1.f;
    float EndScale = 1.f;
    bool UseUnscaledTime = false;
    bool PlayOnStart = true;

    void Restart();
    bool IsPlaying() const { return _playing; }
    // 0 before the delay has passed, 1 at the end.
    float Progress() const;

    static void Describe(content::Fields<TweenAnimation>& fields);
    // Duration and Delay must be finite, at least 0 and at most a day.
    void Validate(const content::ReadContext& ctx) const;

protected:
    void Start() override;
    void Update() override;

private:
    void Apply();
    float _elapsed = 0.f;
    bool _playing = false;
};

} // namespace engine
