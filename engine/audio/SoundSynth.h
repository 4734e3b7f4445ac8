#pragma once
// Turns an authored sound into samples. Pure and deterministic (noise comes from a fixed-seed
// generator of its own, so synthesis never draws from the game's random streams).
#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundBank.h"

namespace engine {

// The sound's samples at sampleRate: its notes (or its sweep) with the envelope rising over Attack
// and falling over Release within every note, scaled by Volume.
AudioClip Synthesize(const SoundDefinition& sound, int sampleRate, bool loops);

// The frequency of a MIDI note number (69: 440 Hz).
double NoteFrequency(int note);

} // namespace engine
