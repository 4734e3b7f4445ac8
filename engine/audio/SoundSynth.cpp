/*
 * Computes a sound's samples one at a time: an oscillator value, times the envelope, times the
 * volume, rounded to 16 bits. Synthesize works out lengths in samples and then runs its part
 * lambda once for a sweep or once per note, appending to the clip. Wave phase and envelope start
 * afresh in each part, while the noise generator runs on through the whole sound.
 */
#include "engine/audio/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {
namespace {

constexpr double Pi = 3.14159265358979323846;

// One period of the waveform at phase 0 <= p < 1, from -1 to 1.
double Oscillate(Waveform wave, double phase, std::uint32_t& noise) {
    switch (wave) {
    case Waveform::Sine: return std::sin(2.0 * Pi * phase);
    case Waveform::Square: return phase < 0.5 ? 1.0 : -1.0;
    // Rises from -1 at phase 0 to 1 at phase 0.5, then falls back to -1.
    case Waveform::Triangle: return phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase;
    case Waveform::Sawtooth: return 2.0 * phase - 1.0;
    case Waveform::Noise:
        noise = noise * 1664525u + 1013904223u;  // a plain LCG: enough for a hiss
        // The shift leaves 24 bits, 0 to 2^24 - 1; dividing by 2^23 and taking 1 away gives -1 to
        // just below 1.
        return static_cast<double>(noise >> 8) / static_cast<double>(1u << 23) - 1.0;
    }
    return 0.0;
}

// The envelope at sample i of a part n samples long: a linear rise over attack samples and a linear
// fall over release samples, shortened in proportion when both do not fit.
double Envelope(std::size_t i, std::size_t n, double attack, double release) {
    // With n 100, attack 80 and release 120 the scale is 0.5, so they become 40 and 60 and just
    // fill the part.
    if (attack + release > static_cast<double>(n) && attack + release > 0.0) {
        const double scale = static_cast<double>(n) / (attack + release);
        attack *= scale;
        release *= scale;
    }
    const double x = static_cast<double>(i);
    double level = 1.0;
    if (attack > 0.0 && x < attack) level = x / attack;
    const double left = static_cast<double>(n - 1) - x;  // 0 on the last sample: the sound ends in silence
    if (release > 0.0 && left < release) level = std::min(level, left / release);
    return level;
}

std::int16_t ToSample(double value) {
    // Clamping first keeps the rounded value within -32767 to 32767, so the narrowing cast cannot
    // overflow.
    const double scaled = std::clamp(value, -1.0, 1.0) * 32767.0;
    return static_cast<std::int16_t>(std::lround(scaled));
}

} // namespace

// Twelve notes make an octave, which doubles the frequency: note 81 gives 880 Hz.
double NoteFrequency(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

AudioClip Synthesize(const SoundDefinition& sound, int sampleRate, bool loops) {
    AudioClip clip;
    clip.Name = sound.Name;
    clip.SampleRate = sampleRate;
    clip.Loops = loops;
    const double rate = static_cast<double>(sampleRate);
    const double attack = std::max(0.0, static_cast<double>(sound.Attack)) * rate;
    const double release = std::max(0.0, static_cast<double>(sound.Release)) * rate;
    // Set anew on each call, so the same description yields the same noise every time.
    std::uint32_t noise = 0x2545F491u;
    auto part = [&](std::size_t n, double from, double to, bool silent) {
        double phase = 0.0;
        for (std::size_t i = 0; i < n; ++i) {
            if (silent) {
                clip.Samples.push_back(0);
                continue;
            }
            // Runs from 0 on the first sample to 1 on the last; a part of one sample would
            // otherwise divide by zero.
            const double t = n > 1 ? static_cast<double>(i) / static_cast<double>(n - 1) : 0.0;
            const double frequency = from + (to - from) * t;
            const double value = Oscillate(sound.Waveform, phase, noise) * Envelope(i, n, attack, release) * sound.Volume;
            clip.Samples.push_back(ToSample(value));
            // Adding up the phase step by step keeps the wave unbroken while the frequency sweeps.
            // Dropping the whole periods keeps it in the 0 to 1 range Oscillate expects.
            phase += frequency / rate;
            phase -= std::floor(phase);
        }
    };
    if (sound.Notes.empty()) {
        const auto n = static_cast<std::size_t>(std::max(0.0, std::round(static_cast<double>(sound.Length) * rate)));
        clip.Samples.reserve(n);
        part(n, sound.From, sound.To, false);
    } else {
        const auto n = static_cast<std::size_t>(std::max(0.0, std::round(static_cast<double>(sound.NoteLength) * rate)));
        clip.Samples.reserve(n * sound.Notes.size());
        for (int note : sound.Notes) {
            // A rest still takes its full n samples, as zeros; its frequency is not used.
            const double frequency = note < 0 ? 0.0 : NoteFrequency(note);
            part(n, frequency, frequency, note < 0);
        }
    }
    return clip;
}

} // namespace engine
