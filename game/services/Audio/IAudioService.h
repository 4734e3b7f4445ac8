#pragma once
#include <string>

namespace Tumblewick::Audio {

// Music and sound cues played by name.
class IAudioService {
public:
    virtual ~IAudioService() = default;
    // Switches the music playlist to the track of that name.
    virtual void PlayMusic(const std::string& trackName) = 0;
    // Plays the cue of that name once, at full volume.
    virtual void PlaySfx(const std::string& sfxName) = 0;
};

} // namespace Tumblewick::Audio
