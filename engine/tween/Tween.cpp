/*
 * Moves one animation along its position. Advance turns frame time into a new position, Goto maps
 * that to a loop and a progress within it for ApplyProgress, and Finish and Kill set the end flags
 * before their callbacks run. A callback may kill the tween, so Advance and Kill look at _killed a
 * second time.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Object.h"

#include <cmath>

namespace engine {

Tween& Tween::SetLoops(int loops, LoopType type) {
    _loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    _loopType = type;
    return *this;
}

Tween& Tween::SetTarget(const std::shared_ptr<Object>& target) {
    _target = target;
    // Kept apart because an expired weak_ptr looks the same as one never set.
    _hasTarget = static_cast<bool>(target);
    return *this;
}

float Tween::Duration(bool includeLoops) const {
    if (!includeLoops) return _duration;
    if (_loops < 0) return std::numeric_limits<float>::infinity();
    return _duration * static_cast<float>(_loops);
}

void Tween::Goto(float position) {
    float full = FullDuration();
    _position = position < 0.f ? 0.f : (position > full ? full : position);
    if (!_started) {
        if (_position < _delay || (_position == 0.f && _delay > 0.f)) return;
        _started = true;
        Startup();
    }
    float inner = _position - _delay;
    if (inner < 0.f) inner = 0.f;
    int loop = 0;
    float local = 0.f;
    if (_duration <= 0.f) {
        local = 1.f;
        if (_loops < 0) loop = _zeroLengthLoops;
    } else {
        // With a duration of 2, an inner time of 3 gives loop 1, local 0.5. At the end of three
        // loops, 6 would give loop 3, so it is pulled back to loop 2 at 1.
        loop = static_cast<int>(std::floor(inner / _duration));
        local = (inner - static_cast<float>(loop) * _duration) / _duration;
        if (_loops > 0 && loop >= _loops) {
            loop = _loops - 1;
            local = 1.f;
        }
    }
    if (_loopType == LoopType::Yoyo && (loop % 2) == 1) local = 1.f - local;
    ApplyProgress(local, loop);
    if (_position < full) _complete = false;
}

void Tween::Advance(float seconds) {
    if (_killed || !_playing) return;
    float full = FullDuration();
    if (_duration <= 0.f && _loops < 0 && _started && !_backwards) ++_zeroLengthLoops;
    float next = _backwards ? _position - seconds : _position + seconds;
    // Frame times summed in float fall short of the end by rounding; within 10 us counts as there.
    constexpr float EndTolerance = 1e-5f;
    if (!_backwards && next < full && full - next < EndTolerance) next = full;
    if (_backwards && next > 0.f && next < EndTolerance) next = 0.f;
    Goto(next);
    if (_onUpdate) _onUpdate();
    if (_killed) return;
    if (!_backwards && _position >= full && !_complete) {
        Finish();
    } else if (_backwards && _position <= 0.f) {
        _playing = false;
        if (_onRewind) _onRewind();
    }
}

void Tween::Finish() {
    _complete = true;
    _playing = false;
    if (_onComplete) _onComplete();
    // A child in a sequence stays alive after its end, since the sequence may play it again in its
    // next loop.
    if (_autoKill && !_inSequence) Kill();
}

void Tween::Restart() {
    if (_killed) return;
    _backwards = false;
    _complete = false;
    _zeroLengthLoops = 0;
    Goto(0.f);
    _playing = true;
}

void Tween::Rewind() {
    if (_killed) return;
    // Read before Goto, which sets the position to 0.
    bool moved = _position > 0.f;
    _playing = false;
    _backwards = false;
    Goto(0.f);
    _complete = false;
    if (moved && _onRewind) _onRewind();
}

void Tween::Complete() {
    if (_killed || _loops < 0) return;
    Goto(FullDuration());
    if (!_complete) Finish();
}

void Tween::Kill(bool complete) {
    if (_killed) return;
    if (complete) Complete();
    // Complete may have auto-killed the tween already; without this check OnKill would run twice.
    if (_killed) return;
    _killed = true;
    _playing = false;
    if (_onKill) _onKill();
}

} // namespace engine
