/*
 * Holds the audio package's state in one State object and passes what should be heard to the
 * current output. Load fills the clip lists without samples and keeps the descriptions aside;
 * MakeSamples turns these into samples when an output or a caller needs them. Playing by name goes
 * through an index map to a clip, then to the output. Both Load and SetOutput hand over the clips
 * before any track is played, since an output may be asked to play only clips it was given.
 */
#include "engine/audio/SoundSystem.h"

#include "engine/audio/RecordingAudioOutput.h"
#include "engine/audio/SoundBank.h"
#include "engine/audio/SoundSynth.h"
#include "engine/log/Log.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {
namespace {

struct Bus {
    float Volume = 1.f;
};

struct State {
    std::vector<AudioClip> Tracks;
    std::vector<AudioClip> Sounds;
    // The loaded bank's descriptions of the clips, until the clips' samples are made from them.
    std::vector<SoundDefinition> Unsynthesized;
    int SampleRate = 0;
    std::unordered_map<std::string, std::size_t> TrackIndex;
    std::unordered_map<std::string, std::size_t> SoundIndex;
    // Each sound's bus, by index into Sounds; null for a sound on no bus. Buses are never removed,
    // so the pointers stay valid (an unordered_map keeps its elements in place).
    std::vector<const Bus*> SoundBus;
    std::unordered_map<std::string, Bus> Buses;
    // Kept by name, so that SetOutput can look the track up again and start it on the new output.
    std::string CurrentTrack;
    float MasterVolume = 1.f;
    std::shared_ptr<RecordingAudioOutput> Recording = std::make_shared<RecordingAudioOutput>();
    // Must stay declared after Recording: members are initialised in order, and this one copies
    // that pointer.
    std::shared_ptr<IAudioOutput> Output = Recording;
    // Shared by tracks and sounds, so a name already warned about as a track gives no second
    // warning as a sound.
    std::unordered_set<std::string> Warned;
};

State& S() {
    static State state;
    return state;
}

void WarnOnce(const char* what, const std::string& name) {
    auto& s = S();
    if (s.Warned.find(name) != s.Warned.end()) return;
    s.Warned.insert(name);
    Log::Warning(std::string("The sound bank has no ") + what + " named " + name + ": it plays nothing");
}

// The comparison is false for NaN, which therefore becomes 0, as negative volumes do.
float Clamp01(float volume) { return volume > 0.f ? std::min(volume, 1.f) : 0.f; }

// The loaded clips' samples, made the first time they are needed after a load.
void MakeSamples(State& s) {
    if (s.Unsynthesized.empty()) return;
    for (std::size_t i = 0; i < s.Unsynthesized.size(); ++i) {
        // Unsynthesized holds the tracks and then the sounds in one list: with 2 tracks, entry 3
        // belongs to Sounds[1].
        AudioClip& clip = i < s.Tracks.size() ? s.Tracks[i] : s.Sounds[i - s.Tracks.size()];
        clip.Samples = Synthesize(s.Unsynthesized[i], s.SampleRate, clip.Loops).Samples;
    }
    // An empty list marks the samples as made, so later calls return at once until the next Load.
    s.Unsynthesized.clear();
}

AudioClip ClipWithoutSamples(const SoundDefinition& sound, int sampleRate, bool loops, std::size_t index) {
    AudioClip clip;
    clip.Name = sound.Name;
    clip.SampleRate = sampleRate;
    clip.Loops = loops;
    clip.Index = index;
    return clip;
}

} // namespace

void SoundSystem::Load(const SoundBank& bank) {
    auto& s = S();
    s.Tracks.clear();
    s.Sounds.clear();
    s.TrackIndex.clear();
    s.SoundIndex.clear();
    s.SoundBus.clear();
    s.CurrentTrack.clear();
    s.Unsynthesized.clear();
    s.SampleRate = bank.SampleRate;
    // try_emplace leaves a known bus alone, so a volume set before this load survives it.
    for (const auto& name : bank.Buses) s.Buses.try_emplace(name);
    // Tracks first, then sounds: the order MakeSamples takes them in.
    for (const auto& track : bank.Tracks) {
        // The size before the push is the index the clip is about to get.
        s.TrackIndex.emplace(track.Name, s.Tracks.size());
        s.Tracks.push_back(ClipWithoutSamples(track, bank.SampleRate, true, s.Tracks.size()));
        s.Unsynthesized.push_back(track);
    }
    for (const auto& sound : bank.Sounds) {
        s.SoundIndex.emplace(sound.Name, s.Sounds.size());
        s.Sounds.push_back(ClipWithoutSamples(sound, bank.SampleRate, false, s.Sounds.size()));
        s.Unsynthesized.push_back(sound);
        // Gives one entry per sound, null included, to keep SoundBus in step with Sounds. A bus
        // the bank did not list is created here at volume 1.
        s.SoundBus.push_back(sound.Bus.empty() ? nullptr : &s.Buses.try_emplace(sound.Bus).first->second);
    }
    // Samples must exist before ClipsLoaded, where an output that plays them may read them.
    if (s.Output->PlaysSamples()) MakeSamples(s);
    s.Output->ClipsLoaded(s.Tracks, s.Sounds);
    s.Output->StopTrack();
    // Goes through the usual lookup, so a start track the bank lacks leaves silence and a warning.
    if (!bank.StartTrack.empty()) TriggerPlaylistClip(bank.StartTrack);
}

bool SoundSystem::HasTrack(const std::string& name) { return S().TrackIndex.count(name) > 0; }
bool SoundSystem::HasSound(const std::string& name) { return S().SoundIndex.count(name) > 0; }

// The span looks into the stored list, so it must not be used after the next Load or Reset.
std::span<const AudioClip> SoundSystem::Tracks() {
    MakeSamples(S());
    return S().Tracks;
}

std::span<const AudioClip> SoundSystem::Sounds() {
    MakeSamples(S());
    return S().Sounds;
}

void SoundSystem::TriggerPlaylistClip(const std::string& trackName) {
    auto& s = S();
    const auto found = s.TrackIndex.find(trackName);
    if (found == s.TrackIndex.end()) {
        // Returns before CurrentTrack is touched, so the track already playing goes on.
        WarnOnce("track", trackName);
        return;
    }
    s.CurrentTrack = trackName;
    s.Output->PlayTrack(s.Tracks[found->second]);
}

const std::string& SoundSystem::CurrentTrack() { return S().CurrentTrack; }

void SoundSystem::SetPlaylistMasterVolume(float volume) {
    auto& s = S();
    s.MasterVolume = Clamp01(volume);
    s.Output->SetMusicVolume(s.MasterVolume);
}

float SoundSystem::PlaylistMasterVolume() { return S().MasterVolume; }

void SoundSystem::PlaySound(const std::string& soundName, float volume) {
    auto& s = S();
    const auto found = s.SoundIndex.find(soundName);
    if (found == s.SoundIndex.end()) {
        WarnOnce("sound", soundName);
        return;
    }
    const Bus* bus = s.SoundBus[found->second];
    // A volume of 0.5 on a bus at 0.4 reaches the output as 0.2. The bus volume is read now, so
    // changing it later affects only later cues.
    s.Output->PlayCue(s.Sounds[found->second], Clamp01(volume) * (bus ? bus->Volume : 1.f));
}

void SoundSystem::SetBusVolume(const std::string& busName, float volume) {
    // Creates the bus when it is new, so a volume may be set before any bank names it.
    S().Buses[busName].Volume = Clamp01(volume);
}

float SoundSystem::BusVolume(const std::string& busName) {
    const auto& buses = S().Buses;
    // Uses find rather than the subscript, so asking about an unknown bus does not create it.
    const auto found = buses.find(busName);
    return found == buses.end() ? 1.f : found->second.Volume;
}

void SoundSystem::SetOutput(std::shared_ptr<IAudioOutput> output) {
    auto& s = S();
    s.Output = output ? std::move(output) : s.Recording;
    if (s.Output->PlaysSamples()) MakeSamples(s);
    s.Output->ClipsLoaded(s.Tracks, s.Sounds);
    s.Output->SetMusicVolume(s.MasterVolume);
    // With no current track the lookup normally finds nothing, and the new output is told to be
    // silent.
    const auto found = s.TrackIndex.find(s.CurrentTrack);
    if (found != s.TrackIndex.end()) s.Output->PlayTrack(s.Tracks[found->second]);
    else s.Output->StopTrack();
}

IAudioOutput& SoundSystem::Output() { return *S().Output; }
RecordingAudioOutput& SoundSystem::Recording() { return *S().Recording; }

// Replaces the whole state, which drops its hold on the output and the recorder; references got
// earlier from Output or Recording may then dangle.
void SoundSystem::Reset() { S() = State{}; }

} // namespace engine
