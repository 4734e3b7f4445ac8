#pragma once
// The audio package's output on SDL2_mixer: channel 0 loops the playlist's track, the others play
// cues. Each clip becomes a mixer chunk when the clips are handed over (converted to the device's
// format by the mixer), so a play only starts a channel.
#include "engine/audio/IAudioOutput.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace Tumblewick::App::Audio {

class SdlMixerOutput final : public engine::IAudioOutput {
public:
    // Opens the sound device (SDL's audio subsystem, then the mixer); null with `why` when it
    // does not open.
    static std::shared_ptr<SdlMixerOutput> Open(std::string& why);
    ~SdlMixerOutput() override;
    SdlMixerOutput(const SdlMixerOutput&) = delete;
    SdlMixerOutput& operator=(const SdlMixerOutput&) = delete;

    void ClipsLoaded(std::span<const engine::AudioClip> tracks, std::span<const engine::AudioClip> sounds) override;
    void PlayTrack(const engine::AudioClip& track) override;
    void StopTrack() override;
    void SetMusicVolume(float volume) override;
    void PlayCue(const engine::AudioClip& sound, float volume) override;

    std::int64_t CuesPlayed() const noexcept { return _cuesPlayed; }
    std::int64_t TracksPlayed() const noexcept { return _tracksPlayed; }

private:
    SdlMixerOutput() = default;
    void FreeChunks();

    std::vector<Mix_Chunk*> _tracks;
    std::vector<Mix_Chunk*> _sounds;
    std::string _lastTrack;
    std::int64_t _cuesPlayed = 0;
    std::int64_t _tracksPlayed = 0;
};

} // namespace Tumblewick::App::Audio
