/*
 * Names the fields of a sound bank for the content system and checks the values a bank holds.
 * Validate goes through the tracks and then the sounds, and hands each entry to CheckSound with
 * its path in the bank. It checks for itself what needs more than one entry: repeated names and
 * the start track. Problems go to the read context's FailAt under a field's path.
 */
#include "engine/audio/SoundBank.h"

#include "engine/content/ReadContext.h"
#include "engine/content/Registration.h"
#include "engine/content/FieldCodecs.h"

#include <set>

namespace engine {

// Notes win over Length: four notes of 0.2 seconds last 0.8 seconds whatever Length says, and
// rests count as notes.
float SoundDefinition::Seconds() const {
    return Notes.empty() ? Length : NoteLength * static_cast<float>(Notes.size());
}

void SoundDefinition::Describe(engine::content::Fields<SoundDefinition>& f) {
    f.Field("Name", &SoundDefinition::Name);
    f.Field("Waveform", &SoundDefinition::Waveform);
    f.Field("Notes", &SoundDefinition::Notes);
    f.Field("NoteLength", &SoundDefinition::NoteLength);
    f.Field("From", &SoundDefinition::From);
    f.Field("To", &SoundDefinition::To);
    f.Field("Length", &SoundDefinition::Length);
    f.Field("Attack", &SoundDefinition::Attack);
    f.Field("Release", &SoundDefinition::Release);
    f.Field("Volume", &SoundDefinition::Volume);
    f.Field("Bus", &SoundDefinition::Bus);
}

void SoundBank::Describe(engine::content::Fields<SoundBank>& f) {
    f.Field("SampleRate", &SoundBank::SampleRate);
    f.Field("Buses", &SoundBank::Buses);
    f.Field("StartTrack", &SoundBank::StartTrack);
    f.Field("Tracks", &SoundBank::Tracks);
    f.Field("Sounds", &SoundBank::Sounds);
}

namespace {

// Checks one entry on its own. The caller passes its place as at, so an empty name in the third
// track is reported under ".Tracks[2].Name".
void CheckSound(const SoundDefinition& sound, const std::set<std::string>& buses, bool isTrack, int sampleRate,
                const engine::content::ReadContext& ctx, const std::string& at) {
    auto fail = [&](const std::string& field, const std::string& problem) { ctx.FailAt("." + at + "." + field, problem); };
    if (sound.Name.empty()) fail("Name", "a sound needs a name");
    // Written as !(x > 0) so that NaN is refused too.
    if (sound.Notes.empty()) {
        if (!(sound.Length > 0.f)) fail("Length", "must be above 0");
        // A sampled wave can only carry frequencies below half its rate: at 22050 samples a second
        // both ends of the sweep must stay below 11025 Hz.
        const float nyquist = static_cast<float>(sampleRate) / 2.f;
        if (!(sound.From >= 20.f && sound.From < nyquist)) fail("From", "must be from 20 Hz to half the sample rate");
        if (!(sound.To >= 20.f && sound.To < nyquist)) fail("To", "must be from 20 Hz to half the sample rate");
    } else {
        if (!(sound.NoteLength > 0.f)) fail("NoteLength", "must be above 0");
        for (int note : sound.Notes)
            if (note != -1 && (note < 0 || note > 127)) fail("Notes", "a note is a MIDI number from 0 to 127, or -1 for a rest");
    }
    // Covers both kinds of sound, and also stops an infinite length, which passes the checks
    // above. 240 notes of 0.125 seconds come to exactly 30 and pass.
    if (!(sound.Seconds() <= SoundDefinition::MaximumSeconds)) fail("Length", "a sound lasts at most 30 seconds");
    if (!(sound.Attack >= 0.f)) fail("Attack", "must not be below 0");
    if (!(sound.Release >= 0.f)) fail("Release", "must not be below 0");
    if (!(sound.Volume >= 0.f && sound.Volume <= 1.f)) fail("Volume", "must be from 0 to 1");
    if (isTrack && !sound.Bus.empty()) fail("Bus", "tracks play on the playlist, not on a bus");
    if (!isTrack && !sound.Bus.empty() && !buses.count(sound.Bus)) fail("Bus", "the bank lists no bus " + sound.Bus);
}

} // namespace

void SoundBank::Validate(const engine::content::ReadContext& ctx) const {
    if (SampleRate < 8000 || SampleRate > 48000) ctx.FailAt(".SampleRate", "must be from 8000 to 48000");
    const std::set<std::string> buses(Buses.begin(), Buses.end());
    // The first round takes the tracks, the second the sounds. The set of names starts empty in
    // each, so a track and a sound may share a name, but two tracks may not.
    for (std::size_t i = 0; i < 2; ++i) {
        const bool isTrack = i == 0;
        const auto& list = isTrack ? Tracks : Sounds;
        const std::string listName = isTrack ? "Tracks" : "Sounds";
        std::set<std::string> names;
        for (std::size_t n = 0; n < list.size(); ++n) {
            const std::string at = listName + "[" + std::to_string(n) + "]";
            CheckSound(list[n], buses, isTrack, SampleRate, ctx, at);
            if (!names.insert(list[n].Name).second) ctx.FailAt("." + at + ".Name", "the bank holds " + list[n].Name + " twice");
        }
        // Checked inside the loop because names holds the track names only during the first round.
        if (isTrack && !StartTrack.empty() && !names.count(StartTrack))
            ctx.FailAt(".StartTrack", "the bank holds no track " + StartTrack);
    }
}

TW_REGISTER_TYPE(engine::SoundBank);

} // namespace engine
