/*
 * Checks how sound descriptions become samples, and which banks are refused. The synth tests fill
 * in a SoundDefinition, synthesize it at a low sample rate and measure the clip by its length,
 * peaks and sign changes. The bank test passes JSON text through the reader and compares the
 * message of the resulting error. No audio is played, no file is read and the tests share no
 * state.
 */
#include <gtest/gtest.h>

#include "engine/audio/SoundBank.h"
#include "engine/audio/SoundSynth.h"
#include "engine/content/ContentError.h"
#include "engine/content/JsonReader.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

using engine::SoundBank;
using engine::SoundDefinition;
using engine::Waveform;

namespace {

// Turns the outcome into text, so that success can be compared like a message. The file name is
// merely a label for the reader to put in its errors. Exceptions of other types pass through and
// fail the test.
std::string ErrorOf(const std::string& text) {
    try {
        (void)engine::content::JsonReader::ReadText<SoundBank>(text, "SoundBank.json");
    } catch (const engine::content::ContentError& error) {
        return error.what();
    }
    return "(no error)";
}

// A rising tone with a short fade at both ends. At 10000 samples a second the attack takes 100
// samples and the release 200.
SoundDefinition Sweep(Waveform wave, float seconds) {
    SoundDefinition sound;
    sound.Name = "s";
    sound.Waveform = wave;
    sound.From = 300.f;
    sound.To = 900.f;
    sound.Length = seconds;
    sound.Attack = 0.01f;
    sound.Release = 0.02f;
    sound.Volume = 0.5f;
    return sound;
}

// The loudest sample in [from, to), cut to the clip's length; an empty range gives 0.
int Peak(const std::vector<std::int16_t>& samples, std::size_t from, std::size_t to) {
    int peak = 0;
    for (std::size_t i = from; i < to && i < samples.size(); ++i) peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
    return peak;
}

} // namespace

TEST(SoundSynth, EveryWaveformGivesItsLengthWithinItsVolumeAndEnvelope) {
    for (Waveform wave : {Waveform::Sine, Waveform::Square, Waveform::Triangle, Waveform::Sawtooth, Waveform::Noise}) {
        SCOPED_TRACE(static_cast<int>(wave));
        const auto clip = engine::Synthesize(Sweep(wave, 0.2f), 10000, false);
        // 0.2 seconds at 10000 samples a second.
        ASSERT_EQ(clip.Samples.size(), 2000u);
        EXPECT_EQ(clip.Samples.front(), 0);  // the attack starts from silence
        EXPECT_EQ(clip.Samples.back(), 0);   // and the release ends in it
        const int peak = Peak(clip.Samples, 0, clip.Samples.size());
        // Half of the 16-bit maximum 32767 is 16383.5, so 16384 allows for rounding. At a tenth of
        // the attack the bound is about 1640, hence the 1700 below.
        EXPECT_LE(peak, 16384);              // volume 0.5
        EXPECT_GT(peak, 8000);               // and something to hear
        // The attack rises over its 100 samples: the first tenth stays quiet.
        EXPECT_LT(Peak(clip.Samples, 0, 10), 1700);
        // The same description gives the same samples, noise too.
        EXPECT_EQ(engine::Synthesize(Sweep(wave, 0.2f), 10000, false).Samples, clip.Samples);
    }
}

TEST(SoundSynth, NotesPlayInTurnWithRestsSilentAndTheirPitch) {
    SoundDefinition sound;
    sound.Name = "melody";
    sound.Waveform = Waveform::Square;
    // 69 is the A at 440 Hz, -1 a rest, and 81 the A an octave higher. At 0.1 seconds each and
    // 8000 samples a second they fill 800 samples apiece, 2400 together.
    sound.Notes = {69, -1, 81};
    sound.NoteLength = 0.1f;
    // Without fades the notes keep their full level to the edges, so the sign changes counted
    // below come from the pitch alone.
    sound.Attack = 0.f;
    sound.Release = 0.f;
    sound.Volume = 1.f;
    const auto clip = engine::Synthesize(sound, 8000, true);
    ASSERT_EQ(clip.Samples.size(), 2400u);
    EXPECT_TRUE(clip.Loops);
    EXPECT_EQ(Peak(clip.Samples, 800, 1600), 0);  // the rest
    // A square wave changes sign twice a period: 440 Hz over 0.1 s is 88 changes, 880 Hz 176.
    auto signChanges = [&](std::size_t from, std::size_t to) {
        int changes = 0;
        for (std::size_t i = from + 1; i < to; ++i) changes += (clip.Samples[i] > 0) != (clip.Samples[i - 1] > 0);
        return changes;
    };
    EXPECT_NEAR(signChanges(0, 800), 88, 2);
    EXPECT_NEAR(signChanges(1600, 2400), 176, 2);
    // Twelve semitones down halve the frequency: 57 is 69 - 12, so 440 Hz becomes 220.
    EXPECT_NEAR(engine::NoteFrequency(69), 440.0, 1e-9);
    EXPECT_NEAR(engine::NoteFrequency(57), 220.0, 1e-9);
}

TEST(SoundBank, RefusesWhatWouldNotPlayOrWouldNotEnd) {
    struct Case {
        const char* Json;
        const char* Error;
    };
    // The messages are fragments that must name the path of the field. One note of 31 seconds is
    // reported under Length, because the limit is on the whole sound. The case with From at 12000
    // gives no SampleRate, so it depends on the bank's default.
    const std::vector<Case> cases = {
        {R"({"SampleRate": 100})", "$.SampleRate: must be from 8000 to 48000"},
        {R"({"Sounds": [{"Name": ""}]})", "$.Sounds[0].Name: a sound needs a name"},
        {R"({"Sounds": [{"Name": "a", "Length": 0}]})", "$.Sounds[0].Length: must be above 0"},
        {R"({"Sounds": [{"Name": "a", "Length": 31}]})", "$.Sounds[0].Length: a sound lasts at most 30 seconds"},
        {R"({"Tracks": [{"Name": "t", "Notes": [60], "NoteLength": 31}]})", "$.Tracks[0].Length: a sound lasts at most 30 seconds"},
        {R"({"Sounds": [{"Name": "a", "From": 12000}]})", "$.Sounds[0].From: must be from 20 Hz to half the sample rate"},
        {R"({"Sounds": [{"Name": "a", "To": 5}]})", "$.Sounds[0].To: must be from 20 Hz to half the sample rate"},
        {R"({"Sounds": [{"Name": "a", "Notes": [128]}]})", "$.Sounds[0].Notes: a note is a MIDI number"},
        {R"({"Sounds": [{"Name": "a", "Notes": [60], "NoteLength": 0}]})", "$.Sounds[0].NoteLength: must be above 0"},
        {R"({"Sounds": [{"Name": "a", "Volume": 1.5}]})", "$.Sounds[0].Volume: must be from 0 to 1"},
        {R"({"Sounds": [{"Name": "a", "Attack": -1}]})", "$.Sounds[0].Attack: must not be below 0"},
        {R"({"Sounds": [{"Name": "a", "Bus": "music"}]})", "$.Sounds[0].Bus: the bank lists no bus music"},
        {R"({"Tracks": [{"Name": "t", "Bus": "sfx"}], "Buses": ["sfx"]})", "$.Tracks[0].Bus: tracks play on the playlist"},
        {R"({"Sounds": [{"Name": "a"}, {"Name": "a"}]})", "$.Sounds[1].Name: the bank holds a twice"},
        {R"({"StartTrack": "music", "Tracks": [{"Name": "other"}]})", "$.StartTrack: the bank holds no track music"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Json);
        const std::string error = ErrorOf(c.Json);
        EXPECT_NE(error.find(c.Error), std::string::npos) << error;
        EXPECT_NE(error.find("SoundBank.json"), std::string::npos) << error;
    }
    // The same names in the two lists are two things: a track and a cue.
    EXPECT_EQ(ErrorOf(R"({"Buses": ["sfx"], "StartTrack": "x", "Tracks": [{"Name": "x"}], "Sounds": [{"Name": "x", "Bus": "sfx"}]})"),
              "(no error)");
}
