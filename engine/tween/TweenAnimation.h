#pragma once
// An authored tween animation on an object: after its start delay it runs for its duration,
// scaling its object's transform uniformly from StartScale to EndScale, linearly. Restart plays it
// again from the beginning. It plays once started on scaled time, or on real time when
// UseUnscaledTime. Animations with an Id can be restarted, played and paused by that id.
#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine::content {
template <class T>
class Fields;
class ReadContext;
} // namespace engine::content

namespace engine {

class TweenAnimation : public Component {
public:
    std::string Id;
    float Duration = 1.f;
    float Delay = 0.f;
    float StartScale = 1.f;
    float EndScale = 1.f;
    bool UseUnscaledTime = false;
    bool PlayOnStart = true;

    void Restart();
    void Pause();
    // Resumes a paused animation, or restarts one that has not played.
    void Play();
    bool IsPlaying() const;
    // 0 before the delay has passed, 1 at the end.
    float Progress() const;

    // The live, woken animations with this id, in creation order; each call returns how many it reached.
    static int RestartById(std::string_view id);
    static int PlayById(std::string_view id);
    static int PauseById(std::string_view id);

    static void Describe(content::Fields<TweenAnimation>& fields);
    // Duration and Delay must be finite, at least 0 and at most a day.
    void Validate(const content::ReadContext& ctx) const;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    std::shared_ptr<Tween> _tween;
    float _progress = 0.f;
};

} // namespace engine
