/*
 * Keeps cues in a ring of slots and track names in a short list, so what was asked for can be read
 * back in order. _next is the slot to write; _cuesPlayed goes on counting past the capacity and so
 * tells how much of the ring is filled.
 */
#include "engine/audio/RecordingAudioOutput.h"

#include <algorithm>

namespace engine {

RecordingAudioOutput::RecordingAudioOutput(std::size_t cueCapacity) { ResetCues(cueCapacity); }

void RecordingAudioOutput::ResetCues(std::size_t capacity) {
    // At least one slot, since PlayCue takes a remainder by the ring's size.
    _ring.assign(std::max<std::size_t>(capacity, 1), Cue{});
    for (auto& cue : _ring) cue.Name.reserve(ReservedNameLength);
    _next = 0;
    _cuesPlayed = 0;
}

void RecordingAudioOutput::ClipsLoaded(std::span<const AudioClip>, std::span<const AudioClip>) {}

void RecordingAudioOutput::PlayTrack(const AudioClip& track) {
    _currentTrack = track.Name;
    if (_trackHistory.size() >= TrackHistoryCapacity) _trackHistory.erase(_trackHistory.begin());
    _trackHistory.push_back(track.Name);
    ++_tracksStarted;
}

void RecordingAudioOutput::StopTrack() { _currentTrack.clear(); }

void RecordingAudioOutput::PlayCue(const AudioClip& sound, float volume) {
    Cue& slot = _ring[_next];
    slot.Name.assign(sound.Name);  // within the reserved room: no allocation
    slot.Volume = volume;
    _next = (_next + 1) % _ring.size();
    ++_cuesPlayed;
}

std::vector<RecordingAudioOutput::Cue> RecordingAudioOutput::Cues() const {
    std::vector<Cue> cues;
    const std::size_t held = std::min<std::size_t>(static_cast<std::size_t>(_cuesPlayed), _ring.size());
    // With 4 slots and 6 cues played, _next is 2 and held is 4, so reading starts at slot 2, the
    // oldest; with 3 played it starts at slot 0.
    const std::size_t first = (_next + _ring.size() - held) % _ring.size();
    for (std::size_t i = 0; i < held; ++i) cues.push_back(_ring[(first + i) % _ring.size()]);
    return cues;
}

} // namespace engine
