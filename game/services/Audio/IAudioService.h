#pragma once
#include <string>

namespace Tumblewick::Audio {

// Music and sound cues played by name. Only what the run calls so far.
class IAudioService {
public:
    virtual ~IAudioService() = default;
    // Plays the cue of that name once.
    virtual void PlaySfx(const std::string& sfxName) = 0;
};

} // namespace Tumblewick::Audio
