#pragma once

namespace Tumblewick::Pause {

// Stops and restarts the game: time scale 0 or 1, announced with PauseGameEvent. A resume with the
// countdown restores the time scale only when the countdown view has closed.
class IPauseService {
public:
    virtual ~IPauseService() = default;
    // isPaused true pauses whatever withCountdown says; false resumes at once, or through the
    // countdown when withCountdown is true.
    virtual void SetPause(bool isPaused, bool withCountdown) = 0;
    // A countdown is showing, or has been asked for, and has not closed yet.
    virtual bool IsCountdownPending() const = 0;
};

} // namespace Tumblewick::Pause
