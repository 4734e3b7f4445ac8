#pragma once
// The audio package: a playlist of named tracks (one plays at a time, in a loop, under the
// playlist's master volume), sound groups played once by name, and named buses whose volume scales
// every sound on them. The sounds come from a SoundBank, made into samples once something needs them
// (an output that plays samples, or a caller of Tracks or Sounds): a headless run never makes them.
// What is heard goes to the output, a back end (IAudioOutput): a RecordingAudioOutput unless a
// window takes a sound device.
//
// A track or sound the bank lacks plays nothing, with one warning per name for the package's life
// (or until Reset). Playing by name looks the name up without allocating, so cues cost nothing on
// the hot path. Main thread only.
#include "engine/audio/AudioClip.h"
#include "engine/audio/IAudioOutput.h"

#include <memory>
#include <string>

namespace engine {

class RecordingAudioOutput;
class SoundBank;

class SoundSystem {
public:
    // Takes every track and sound of the bank in place of the loaded ones, hands them to the output
    // (synthesised first when it plays samples), adds the bank's buses (at volume 1 unless a volume
    // was set), and starts the bank's start track. The master volume and the bus volumes already set
    // stay.
    static void Load(const SoundBank& bank);
    static bool HasTrack(const std::string& name);
    static bool HasSound(const std::string& name);
    // The loaded clips with their samples (synthesised on the first call after a load), in the
    // bank's order.
    static std::span<const AudioClip> Tracks();
    static std::span<const AudioClip> Sounds();

    // Switches the playlist to the track of that name (from its start, also when it is playing).
    static void TriggerPlaylistClip(const std::string& trackName);
    // The track playing, empty before the first.
    static const std::string& CurrentTrack();
    static void SetPlaylistMasterVolume(float volume);
    static float PlaylistMasterVolume();

    // Plays the sound group of that name once at volume times its bus's volume.
    static void PlaySound(const std::string& soundName, float volume = 1.f);
    // A bus is known once the bank names it or a volume is set for it; an unknown bus is at 1.
    static void SetBusVolume(const std::string& busName, float volume);
    static float BusVolume(const std::string& busName);

    // Takes a back end in place of the current one and brings it up to date: the clips (synthesised
    // first when it plays samples), the master volume and the track playing. Null returns to the recording output.
    static void SetOutput(std::shared_ptr<IAudioOutput> output);
    static IAudioOutput& Output();
    // The headless back end, the output unless another was set.
    static RecordingAudioOutput& Recording();

    // Back to the start: no bank, volumes 1, a fresh recording output, no names warned about.
    static void Reset();
};

} // namespace engine
