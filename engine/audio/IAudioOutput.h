#pragma once
// Where the audio package's sound goes: a back end. The package (Audio.h) owns the clips, the
// playlist, the buses and their volumes, and tells its output only what to play and how loud.
// Main thread only.
#include "engine/audio/AudioClip.h"

#include <span>

namespace engine {

class IAudioOutput {
public:
    virtual ~IAudioOutput() = default;
    // The clips of a newly loaded bank (or of the bank already loaded, when this output is taken
    // on). They stay valid until the next call; plays name only these.
    virtual void ClipsLoaded(std::span<const AudioClip> tracks, std::span<const AudioClip> sounds) = 0;
    // False for an output that never reads the clips' samples: it is handed clips without them, and
    // the package makes them only once an output (or a caller of its Tracks or Sounds) needs them.
    virtual bool PlaysSamples() const { return true; }
    // Plays a track in a loop in place of the one playing.
    virtual void PlayTrack(const AudioClip& track) = 0;
    // Silences the playlist: no track plays until the next PlayTrack.
    virtual void StopTrack() = 0;
    // The playlist's volume, 0 to 1.
    virtual void SetMusicVolume(float volume) = 0;
    // Plays a sound once at volume (0 to 1: the caller's factor times its bus's volume).
    virtual void PlayCue(const AudioClip& sound, float volume) = 0;
};

} // namespace engine
