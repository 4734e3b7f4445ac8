#pragma once
// One animation over time, owned by the tween manager (Tweens.h) until it is killed. A tween plays
// from its creation: after its delay it reads its start value, then moves from it over its
// duration, eased, once or for a number of loops (-1 loops for ever). It runs on one of three
// clocks: scaled frame time, unscaled frame time or physics steps.
//
// Position: the time played so far, from 0 to delay + duration x loops. Play, Pause, PlayForward,
// PlayBackwards, Restart, Rewind, Complete and Kill move or stop it; a tween that reaches its end
// calls OnComplete and, with auto-kill (the default), is killed; one that plays backwards to 0 calls
// OnRewind and pauses. A tween whose target object is destroyed is killed without completion.
//
// Tweens are owned by shared_ptr; callers keep the returned pointer only to control it. Their
// memory and their callbacks' come from the Recycler, so a tween made in play allocates nothing once
// the run is warm.
#include "engine/base/Callback.h"
#include "engine/tween/Ease.h"

#include <functional>
#include <limits>
#include <memory>
#include <utility>

namespace engine {

class Object;
class Sequence;

enum class TweenClock { Scaled, Unscaled, Fixed };
enum class LoopType { Restart, Yoyo };

class Tween : public std::enable_shared_from_this<Tween> {
public:
    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    Tween& SetDelay(float seconds) { _delay = seconds > 0.f ? seconds : 0.f; return *this; }
    Tween& SetEase(Ease ease) { _ease = ease; _customEase = nullptr; return *this; }
    Tween& SetEase(EaseCurve curve) { _customEase = std::move(curve); return *this; }
    // -1 loops for ever; 0 counts as 1.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetUpdate(TweenClock clock) { _clock = clock; return *this; }
    Tween& SetUnscaled(bool unscaled) { _clock = unscaled ? TweenClock::Unscaled : TweenClock::Scaled; return *this; }
    Tween& SetAutoKill(bool autoKill) { _autoKill = autoKill; return *this; }
    // The object the tween animates; Tweens::Kill(target) finds it, and its destruction kills it.
    Tween& SetTarget(const std::shared_ptr<Object>& target);
    Tween& OnUpdate(Callback<void()> callback) { _onUpdate = std::move(callback); return *this; }
    Tween& OnComplete(Callback<void()> callback) { _onComplete = std::move(callback); return *this; }
    Tween& OnRewind(Callback<void()> callback) { _onRewind = std::move(callback); return *this; }
    Tween& OnKill(Callback<void()> callback) { _onKill = std::move(callback); return *this; }

    void Play() { if (!_killed) _playing = true; }
    void Pause() { _playing = false; }
    void PlayForward() { _backwards = false; Play(); }
    void PlayBackwards() { _backwards = true; Play(); }
    // Back to the start (values included once started) and playing forward.
    void Restart();
    // Back to the start and paused; OnRewind when it had moved.
    void Rewind();
    // Jumps to the end (not for endless loops), calls OnComplete, auto-kills.
    void Complete();
    // Stops for good; with `complete`, first jumps to the end as Complete does.
    void Kill(bool complete = false);

    bool IsActive() const noexcept { return !_killed; }
    bool IsPlaying() const noexcept { return _playing && !_killed; }
    bool IsComplete() const noexcept { return _complete; }
    bool IsBackwards() const noexcept { return _backwards; }
    bool IsInSequence() const noexcept { return _inSequence; }
    TweenClock Clock() const noexcept { return _clock; }
    float Delay() const noexcept { return _delay; }
    // One loop's duration, or every loop's (infinity for endless loops), delay excluded.
    float Duration(bool includeLoops = false) const;
    float FullDuration() const { return _delay + Duration(true); }
    float Position() const noexcept { return _position; }
    const std::weak_ptr<Object>& Target() const noexcept { return _target; }
    bool HasTarget() const noexcept { return _hasTarget; }

    // Advances the position by `seconds` in the playing direction. The manager calls it.
    void Advance(float seconds);

protected:
    explicit Tween(float duration) : _duration(duration > 0.f ? duration : 0.f) {}

    // Reads the start value, once, when the tween first passes its delay.
    virtual void Startup() {}
    // Shows loop-local progress `t` (0..1, already reversed for a yoyo's way back), unease.
    virtual void ApplyProgress(float t, int loop) = 0;
    float Eased(float t) const { return _customEase ? _customEase(t) : Evaluate(_ease, t); }
    void SetDurationInternal(float duration) { _duration = duration; }

private:
    friend class Sequence;
    void Goto(float position);
    void Finish();

    float _duration;
    float _delay = 0.f;
    int _loops = 1;
    LoopType _loopType = LoopType::Restart;
    Ease _ease = Ease::Unset;
    EaseCurve _customEase;
    TweenClock _clock = TweenClock::Scaled;
    bool _autoKill = true;
    std::weak_ptr<Object> _target;
    bool _hasTarget = false;
    Callback<void()> _onUpdate, _onComplete, _onRewind, _onKill;

    float _position = 0.f;
    // Loops played by an endless tween of zero length: one per Advance, so it cannot spin.
    int _zeroLengthLoops = 0;
    bool _started = false;
    bool _playing = true;
    bool _backwards = false;
    bool _complete = false;
    bool _killed = false;
    bool _inSequence = false;
};

// A value tween: a getter and a setter over a T that adds, subtracts and scales by a float.
template <class T>
class Tweener final : public Tween {
public:
    using Getter = Callback<T()>;
    using Setter = Callback<void(T)>;

    Tweener(Getter getter, Setter setter, T end, float duration)
        : Tween(duration), _getter(std::move(getter)), _setter(std::move(setter)), _end(end) {}

    // Starts from `start` instead of the getter's value.
    Tweener& From(T start) {
        _start = start;
        _fixedStart = true;
        return *this;
    }
    T StartValue() const { return _start; }
    T EndValue() const { return _end; }

private:
    void Startup() override {
        if (!_fixedStart) _start = _getter();
    }
    void ApplyProgress(float t, int) override { _setter(_start + (_end - _start) * Eased(t)); }

    Getter _getter;
    Setter _setter;
    T _start{};
    T _end;
    bool _fixedStart = false;
};

} // namespace engine
