#pragma once
// An authored cutscene sequence: played on demand, lasting Duration seconds. Recorded state in the
// headless back end (playing flag, when it started on the real-time clock, how often it was
// played); it runs on real time, so it plays on while the game's time scale is 0.
// Checked at load: the duration is finite and at least 0.
#include "engine/core/Component.h"

namespace engine::content {
template <class T>
class Fields;
class ReadContext;
} // namespace engine::content

namespace engine {

class SequencePlayer : public Component {
public:
    void Play();
    void Stop() { _playing = false; }
    // Playing and not yet past its duration.
    bool IsPlaying() const;
    int PlayCount() const noexcept { return _playCount; }
    double Duration() const noexcept { return _duration; }
    void SetDuration(double seconds) { _duration = seconds; }
    // Real seconds since the last Play (0 before the first).
    double Elapsed() const;

    void Validate(const content::ReadContext& ctx) const;
    static void Describe(content::Fields<SequencePlayer>& fields);

private:
    double _duration = 0.0;
    double _startedAt = 0.0;
    bool _playing = false;
    int _playCount = 0;
};

} // namespace engine
