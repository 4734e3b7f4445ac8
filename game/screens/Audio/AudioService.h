#pragma once
// The game's access to the audio package: tracks through its playlist, cues through its sound
// groups. No state of its own; the volumes live in the package.
#include "engine/di/Types.h"
#include "game/services/Audio/IAudioService.h"

namespace Tumblewick::Audio {

class AudioService final : public IAudioService {
public:
    using Interfaces = engine::di::Types<IAudioService>;

    void PlayMusic(const std::string& trackName) override;
    // Once, at volume factor 1, on the cue's own bus.
    void PlaySfx(const std::string& sfxName) override;
};

} // namespace Tumblewick::Audio
