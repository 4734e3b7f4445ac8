#pragma once
// The authored sound bank: every track and cue as a short synthesised sound, described by its
// waveform, its notes or pitch sweep, its length and its envelope. No sample files: the package
// turns each description into samples once they are needed (SoundSynth.h, SoundSystem.h).
//
//   { "$type": "SoundBank", "SampleRate": 22050, "Buses": ["sfx"], "StartTrack": "music_menu",
//     "Tracks": [{ "Name": "music_menu", "Waveform": "Square", "Notes": [60, 64, -1, 67], "NoteLength": 0.2 }],
//     "Sounds": [{ "Name": "SFX_click", "Waveform": "Sine", "From": 900, "To": 600, "Length": 0.05, "Bus": "sfx" }] }
//
// A sound with notes plays them one after another, NoteLength seconds each (-1 is a rest), with the
// envelope on every note; one without notes sweeps from From to To hertz over Length seconds.
// Tracks loop; sounds play once.
#include "engine/content/Access.h"
#include "engine/content/EnumNames.h"
#include "engine/content/Fields.h"

#include <string>
#include <vector>

namespace engine::content {
class ReadContext;
}

namespace engine {

enum class Waveform { Sine, Square, Triangle, Sawtooth, Noise };
TW_ENUM(Waveform, Sine, Square, Triangle, Sawtooth, Noise);

struct SoundDefinition {
    // The upper bound on one sound's length, so a bank cannot ask for unbounded memory.
    static constexpr float MaximumSeconds = 30.f;

    std::string Name;
    engine::Waveform Waveform = engine::Waveform::Sine;
    std::vector<int> Notes;      // MIDI note numbers (69 is A at 440 Hz), -1 a rest
    float NoteLength = 0.125f;   // seconds per note
    float From = 440.f;          // sweep start, Hz
    float To = 440.f;            // sweep end, Hz
    float Length = 0.1f;         // sweep length, seconds
    float Attack = 0.005f;       // seconds from silence to full volume
    float Release = 0.05f;       // seconds from full volume to silence at the end
    float Volume = 0.5f;         // 0 to 1
    std::string Bus;             // the bus a cue plays on; tracks have none

    // Seconds of sound this describes.
    float Seconds() const;

    static void Describe(engine::content::Fields<SoundDefinition>& f);
};

class SoundBank {
public:
    int SampleRate = 22050;
    std::vector<std::string> Buses;
    std::string StartTrack;  // the track playing once the bank is loaded; empty for silence
    std::vector<SoundDefinition> Tracks;
    std::vector<SoundDefinition> Sounds;

    // Refuses names that are empty or repeated, lengths that are not above 0 or too long, volumes
    // outside 0 to 1, notes outside 0 to 127, sweeps outside the audible range the sample rate
    // carries, buses the bank does not list and a start track it does not hold.
    void Validate(const engine::content::ReadContext& ctx) const;

private:
    friend struct engine::content::Access;
    static void Describe(engine::content::Fields<SoundBank>& f);
};

} // namespace engine
