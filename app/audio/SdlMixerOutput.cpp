/*
 * Plays the game's music and cues through SDL2_mixer. Open starts the audio subsystem and then the
 * mixer, and sets channel 0 aside for music and the rest for cues. ClipsLoaded wraps each clip as
 * an in-memory WAV and turns it into a chunk, and the play calls find that chunk by the clip's
 * index, so clips must be handed over before they can be heard. The destructor undoes it all in
 * reverse and logs how much was played.
 */
#include "app/audio/SdlMixerOutput.h"

#include "app/AudioBackEnd.h"

#include <fmt/format.h>
#include "engine/log/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <cstring>

namespace Tumblewick::App::Audio {
namespace {

constexpr int MusicChannel = 0;
constexpr int Channels = 16;
constexpr int CueGroup = 1;

int MixerVolume(float volume) {
    // Clamps to 0..1. Written as "greater than zero" so that a NaN, which fails the comparison,
    // becomes silence. A volume of 0.5 gives 64 of the mixer's 128.
    const float clamped = volume > 0.f ? (volume < 1.f ? volume : 1.f) : 0.f;
    return static_cast<int>(std::lround(clamped * MIX_MAX_VOLUME));
}

// Lowest byte first whatever the host's byte order, as WAV requires: 0x01020304 is written as 04
// 03 02 01.
void Put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}
void Put16(std::vector<std::uint8_t>& out, std::uint16_t value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

// The clip as a mono 16-bit WAV file in memory, which the mixer converts to the device's format.
std::vector<std::uint8_t> ToWav(const engine::AudioClip& clip) {
    // Two bytes a sample. Three samples give 6 data bytes, a RIFF size of 36 + 6 = 42 (it leaves
    // out the first 8 bytes) and a file of 50 bytes.
    const auto bytes = static_cast<std::uint32_t>(clip.Samples.size() * 2);
    std::vector<std::uint8_t> wav;
    wav.reserve(44 + bytes);
    wav.insert(wav.end(), {'R', 'I', 'F', 'F'});
    Put32(wav, 36 + bytes);
    wav.insert(wav.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    Put32(wav, 16);
    Put16(wav, 1);  // PCM
    Put16(wav, 1);  // mono
    Put32(wav, static_cast<std::uint32_t>(clip.SampleRate));
    // Bytes per second, followed by the bytes per sample frame and the bits per sample. All three
    // follow from mono 16-bit and must change together with the format.
    Put32(wav, static_cast<std::uint32_t>(clip.SampleRate) * 2);
    Put16(wav, 2);
    Put16(wav, 16);
    wav.insert(wav.end(), {'d', 'a', 't', 'a'});
    Put32(wav, bytes);
    for (std::int16_t sample : clip.Samples) Put16(wav, static_cast<std::uint16_t>(sample));
    return wav;
}

// Gives null for an empty clip or one the mixer refuses; callers keep the null and treat the clip
// as silent.
Mix_Chunk* ToChunk(const engine::AudioClip& clip) {
    if (clip.Samples.empty()) return nullptr;
    const auto wav = ToWav(clip);
    // The final 1 has the mixer close the stream. The WAV bytes are needed only during this call,
    // since the chunk holds its own converted copy.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
    if (!chunk) engine::Log::Warning(fmt::format("tumblewick: the sound {} cannot be played: {}", clip.Name, Mix_GetError()));
    return chunk;
}

} // namespace

std::shared_ptr<SdlMixerOutput> SdlMixerOutput::Open(std::string& why) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        why = Mix_GetError();
        // Balances the SDL_InitSubSystem above, since no object exists yet whose destructor would
        // do it.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(Channels);
    Mix_ReserveChannels(1);  // the music's
    // Channels 1 to 15 form the cue group. Searching that group for a free channel can never
    // return the music's channel 0.
    Mix_GroupChannels(MusicChannel + 1, Channels - 1, CueGroup);
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    const char* driver = SDL_GetCurrentAudioDriver();
    engine::Log::Info(fmt::format("tumblewick: sound through SDL2_mixer ({} driver, {} Hz, {} channels)",
                                  driver ? driver : "unknown", frequency, channels));
    return std::shared_ptr<SdlMixerOutput>(new SdlMixerOutput());
}

SdlMixerOutput::~SdlMixerOutput() {
    // Playback stops before the chunks are freed, and they are freed before the mixer closes.
    Mix_HaltChannel(-1);
    FreeChunks();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    engine::Log::Info(fmt::format("tumblewick: the sound played {} tracks{} and {} cues", _tracksPlayed,
                                  _lastTrack.empty() ? "" : " (the last " + _lastTrack + ")", _cuesPlayed));
}

void SdlMixerOutput::FreeChunks() {
    for (Mix_Chunk* chunk : _tracks)
        if (chunk) Mix_FreeChunk(chunk);
    for (Mix_Chunk* chunk : _sounds)
        if (chunk) Mix_FreeChunk(chunk);
    _tracks.clear();
    _sounds.clear();
}

void SdlMixerOutput::ClipsLoaded(std::span<const engine::AudioClip> tracks, std::span<const engine::AudioClip> sounds) {
    Mix_HaltChannel(-1);  // a chunk must not be freed while a channel plays it
    FreeChunks();
    // Null chunks are stored too, so that positions stay in step with the clips' indices.
    for (const auto& clip : tracks) _tracks.push_back(ToChunk(clip));
    for (const auto& clip : sounds) _sounds.push_back(ToChunk(clip));
}

void SdlMixerOutput::PlayTrack(const engine::AudioClip& track) {
    Mix_Chunk* chunk = track.Index < _tracks.size() ? _tracks[track.Index] : nullptr;
    if (!chunk) return;
    // -1 loops the track until it is stopped or another one takes the channel.
    Mix_PlayChannel(MusicChannel, chunk, -1);
    _lastTrack = track.Name;
    ++_tracksPlayed;
}

void SdlMixerOutput::StopTrack() { Mix_HaltChannel(MusicChannel); }

void SdlMixerOutput::SetMusicVolume(float volume) { Mix_Volume(MusicChannel, MixerVolume(volume)); }

void SdlMixerOutput::PlayCue(const engine::AudioClip& sound, float volume) {
    Mix_Chunk* chunk = sound.Index < _sounds.size() ? _sounds[sound.Index] : nullptr;
    // The negated test turns away NaN as well as zero and below, so a silent cue takes no channel.
    if (!chunk || !(volume > 0.f)) return;
    // Every cue channel busy: the cue is dropped, as a mixer with a fixed voice count does. The
    // volume is set before the channel starts, so no sample plays at an earlier cue's volume.
    const int channel = Mix_GroupAvailable(CueGroup);
    if (channel < 0) return;
    Mix_Volume(channel, MixerVolume(volume));
    if (Mix_PlayChannel(channel, chunk, 0) < 0) return;
    ++_cuesPlayed;
}

namespace {
// The initializer runs when this code is loaded or at program start, and registers the output as
// the audio back end. The variable exists only to make that happen.
[[maybe_unused]] const bool Registered = [] {
    RegisterAudioBackEnd({[](std::string& why) -> std::shared_ptr<engine::IAudioOutput> { return SdlMixerOutput::Open(why); }});
    return true;
}();
} // namespace

} // namespace Tumblewick::App::Audio
