#pragma once
// The headless back end: plays nothing and records what would be heard, for tests and for runs
// without a sound device. The cue history is a ring of a fixed capacity (the oldest cues drop out),
// written without allocation, so a long run costs no memory per cue; the track history keeps the
// latest tracks only, for the same reason.
#include "engine/audio/IAudioOutput.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class RecordingAudioOutput final : public IAudioOutput {
public:
    static constexpr std::size_t DefaultCueCapacity = 256;
    static constexpr std::size_t TrackHistoryCapacity = 64;

    struct Cue {
        std::string Name;
        float Volume = 0.f;
    };

    explicit RecordingAudioOutput(std::size_t cueCapacity = DefaultCueCapacity);

    void ClipsLoaded(std::span<const AudioClip> tracks, std::span<const AudioClip> sounds) override;
    bool PlaysSamples() const override { return false; }
    void PlayTrack(const AudioClip& track) override;
    void StopTrack() override;
    void SetMusicVolume(float volume) override { _musicVolume = volume; }
    void PlayCue(const AudioClip& sound, float volume) override;

    // The track playing, empty for none.
    const std::string& CurrentTrack() const noexcept { return _currentTrack; }
    // The latest tracks started (at most TrackHistoryCapacity), oldest first.
    const std::vector<std::string>& TrackHistory() const noexcept { return _trackHistory; }
    // Every track started, also those the history no longer holds.
    std::int64_t TracksStarted() const noexcept { return _tracksStarted; }
    float MusicVolume() const noexcept { return _musicVolume; }
    // The last cues played (at most the capacity), oldest first.
    std::vector<Cue> Cues() const;
    // Every cue played, also those the ring no longer holds.
    std::int64_t CuesPlayed() const noexcept { return _cuesPlayed; }
    // Empties the cue history and makes room for `capacity` cues.
    void ResetCues(std::size_t capacity);

private:
    // Room kept in each slot's name, so recording a cue does not allocate.
    static constexpr std::size_t ReservedNameLength = 64;

    std::string _currentTrack;
    std::vector<std::string> _trackHistory;
    std::int64_t _tracksStarted = 0;
    float _musicVolume = 1.f;
    std::vector<Cue> _ring;
    std::size_t _next = 0;
    std::int64_t _cuesPlayed = 0;
};

} // namespace engine
