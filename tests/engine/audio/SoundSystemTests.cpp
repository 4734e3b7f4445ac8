/*
 * Checks the sound system by what reaches its output: a small bank is loaded, tracks and cues are
 * triggered by name, and the outcome is read from the built-in recording output or from a fake
 * output handed to SetOutput. SoundSystem is static state shared by the whole test program, so the
 * fixture resets it around each test and a test must load a bank before it can hear anything. The
 * last test drives a RecordingAudioOutput directly and needs neither bank nor fixture.
 */
#include <gtest/gtest.h>

#include "engine/audio/RecordingAudioOutput.h"
#include "engine/audio/SoundBank.h"
#include "engine/audio/SoundSynth.h"
#include "engine/audio/SoundSystem.h"
#include "engine/log/Log.h"

#include <memory>
#include <string>
#include <vector>

using engine::RecordingAudioOutput;
using engine::SoundSystem;

namespace {

// The length of a hundredth of a second keeps synthesis cheap: at the 8000 Hz of the bank below it
// is about 80 samples.
engine::SoundDefinition Sound(const std::string& name, const std::string& bus = "") {
    engine::SoundDefinition sound;
    sound.Name = name;
    sound.Length = 0.01f;
    sound.Bus = bus;
    return sound;
}

// Two tracks and two sounds: the expected "clips 2+2" and the index arithmetic with 2 depend on
// these counts. "coin" goes through the "sfx" bus and "ui" is made without a bus argument, so a
// test can tell whether a bus volume touches only its own sounds.
engine::SoundBank Bank() {
    engine::SoundBank bank;
    bank.SampleRate = 8000;
    bank.Buses = {"sfx"};
    bank.StartTrack = "menu";
    bank.Tracks = {Sound("menu"), Sound("run")};
    bank.Sounds = {Sound("coin", "sfx"), Sound("ui")};
    return bank;
}

// Log is a member, so it exists before the constructor's Reset and outlives the destructor's:
// warnings from either are captured too.
struct SoundSystemTest : ::testing::Test {
    engine::LogCapture Log;
    SoundSystemTest() { SoundSystem::Reset(); }
    ~SoundSystemTest() override { SoundSystem::Reset(); }
    // Copies the names of the cues still in the history, oldest first.
    static std::vector<std::string> CueNames() {
        std::vector<std::string> names;
        for (const auto& cue : SoundSystem::Recording().Cues()) names.push_back(cue.Name);
        return names;
    }
};

// An output that records what it is told, to see what a newly taken back end is brought up to.
struct TellingOutput final : engine::IAudioOutput {
    // One line per call in the order received, so a test compares the whole conversation, order
    // included.
    std::vector<std::string> Told;
    void ClipsLoaded(std::span<const engine::AudioClip> tracks, std::span<const engine::AudioClip> sounds) override {
        Told.push_back("clips " + std::to_string(tracks.size()) + "+" + std::to_string(sounds.size()));
    }
    void PlayTrack(const engine::AudioClip& track) override { Told.push_back("track " + track.Name); }
    void StopTrack() override { Told.push_back("stop"); }
    // std::to_string prints six decimals, which is why the tests expect "music 0.000000".
    void SetMusicVolume(float volume) override { Told.push_back("music " + std::to_string(volume)); }
    void PlayCue(const engine::AudioClip& sound, float volume) override {
        Told.push_back("cue " + sound.Name + " " + std::to_string(volume));
    }
};

// An output that keeps the sample counts of the clips it is handed, reading samples or not.
struct SampleCountingOutput final : engine::IAudioOutput {
    // Returned by PlaysSamples. Set it before handing the output over, so that the first
    // ClipsLoaded already goes by it.
    bool Plays = true;
    std::vector<std::size_t> Counts;  // tracks, then sounds
    void ClipsLoaded(std::span<const engine::AudioClip> tracks, std::span<const engine::AudioClip> sounds) override {
        // Keeps the counts of the latest call only; a second hand-over would otherwise append to
        // the first.
        Counts.clear();
        for (const auto& clip : tracks) Counts.push_back(clip.Samples.size());
        for (const auto& clip : sounds) Counts.push_back(clip.Samples.size());
    }
    bool PlaysSamples() const override { return Plays; }
    void PlayTrack(const engine::AudioClip&) override {}
    void StopTrack() override {}
    void SetMusicVolume(float) override {}
    void PlayCue(const engine::AudioClip&, float) override {}
};

} // namespace

// Runs the four combinations of playing or not and taken before or after the load. An output that
// plays nothing still gets one clip per sound, but with no samples until somebody asks for the
// clips.
TEST_F(SoundSystemTest, SamplesAreMadeOnlyForAnOutputThatPlaysThemOrACallerOfTheClips) {
    auto bank = Bank();
    bank.Tracks[1].Length = 0.02f;  // every clip a length of its own
    bank.Sounds[0].Length = 0.03f;
    bank.Sounds[1].Length = 0.04f;
    std::vector<std::size_t> made;
    // The address of the list tells tracks from sounds, which is the third argument of Synthesize.
    // Tracks come first, the order in which SampleCountingOutput counts.
    for (const auto* sounds : {&bank.Tracks, &bank.Sounds})
        for (const auto& sound : *sounds) made.push_back(engine::Synthesize(sound, bank.SampleRate, sounds == &bank.Tracks).Samples.size());
    const std::vector<std::size_t> none(made.size(), 0);
    struct Case {
        bool Plays;
        bool TakenBeforeLoad;
    };
    for (const Case c : {Case{true, true}, Case{true, false}, Case{false, true}, Case{false, false}}) {
        SCOPED_TRACE(std::string(c.Plays ? "playing" : "recording") + (c.TakenBeforeLoad ? ", taken before the load" : ", taken after"));
        // The fixture resets only around the whole test, so each case must clear what the one
        // before it loaded and synthesized.
        SoundSystem::Reset();
        auto output = std::make_shared<SampleCountingOutput>();
        output->Plays = c.Plays;
        if (c.TakenBeforeLoad) SoundSystem::SetOutput(output);
        SoundSystem::Load(bank);
        if (!c.TakenBeforeLoad) SoundSystem::SetOutput(output);
        EXPECT_EQ(output->Counts, c.Plays ? made : none);
        // Asked for, the clips have their own samples, and an output taken later is handed them.
        ASSERT_EQ(SoundSystem::Tracks().size() + SoundSystem::Sounds().size(), made.size());
        // The index runs over both lists: 0 and 1 are the tracks, 2 and 3 the sounds. For i = 3
        // the clip is Sounds()[1], "ui", and its Index must be 1, since numbering restarts in each
        // list.
        for (std::size_t i = 0; i < made.size(); ++i) {
            const auto& clip = i < 2 ? SoundSystem::Tracks()[i] : SoundSystem::Sounds()[i - 2];
            const auto& sound = i < 2 ? bank.Tracks[i] : bank.Sounds[i - 2];
            EXPECT_EQ(clip.Samples, engine::Synthesize(sound, bank.SampleRate, i < 2).Samples) << clip.Name;
            EXPECT_EQ(clip.Index, i < 2 ? i : i - 2);
        }
        // Taking the same output again hands it the clips again. The counts are now full even when
        // Plays is false, because the calls to Tracks and Sounds above had the samples made.
        SoundSystem::SetOutput(output);
        EXPECT_EQ(output->Counts, made);
    }
}

// Loading alone starts the bank's StartTrack, so the history begins with "menu" although nothing
// triggered it.
TEST_F(SoundSystemTest, TheBankStartsItsTrackAndThePlaylistSwitchesByName) {
    SoundSystem::Load(Bank());
    auto& recording = SoundSystem::Recording();
    EXPECT_EQ(SoundSystem::CurrentTrack(), "menu");
    SoundSystem::TriggerPlaylistClip("run");
    SoundSystem::TriggerPlaylistClip("run");  // from its start again
    EXPECT_EQ(recording.CurrentTrack(), "run");
    EXPECT_EQ(recording.TrackHistory(), (std::vector<std::string>{"menu", "run", "run"}));
    // The volume goes to the output at once and is also kept by the system, which is what lets it
    // survive the second load.
    SoundSystem::SetPlaylistMasterVolume(0.f);
    EXPECT_EQ(recording.MusicVolume(), 0.f);
    EXPECT_EQ(SoundSystem::PlaylistMasterVolume(), 0.f);
    // Loading again keeps the volumes the player chose.
    SoundSystem::SetBusVolume("sfx", 0.f);
    SoundSystem::Load(Bank());
    EXPECT_EQ(SoundSystem::PlaylistMasterVolume(), 0.f);
    EXPECT_EQ(SoundSystem::BusVolume("sfx"), 0.f);
}

// The heard volume is bus times factor with 1 as the ceiling: 0.5 and 0.5 give 0.25, while a
// factor of 3 at full bus is heard as 1. "ui" stays at 1 with the "sfx" bus at 0.
TEST_F(SoundSystemTest, ACueIsScaledByItsBusOnly) {
    SoundSystem::Load(Bank());
    struct Case {
        float Bus;
        float Factor;
        const char* Sound;
        float Heard;
    };
    const std::vector<Case> cases = {
        {1.f, 1.f, "coin", 1.f}, {0.f, 1.f, "coin", 0.f}, {0.5f, 0.5f, "coin", 0.25f}, {0.f, 1.f, "ui", 1.f}, {1.f, 3.f, "coin", 1.f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Sound) + " at bus " + std::to_string(c.Bus));
        SoundSystem::SetBusVolume("sfx", c.Bus);
        SoundSystem::PlaySound(c.Sound, c.Factor);
        // A silent cue is still recorded: the second case must find "coin" at volume 0 as the last
        // cue, not the one at 1 before it.
        const auto cues = SoundSystem::Recording().Cues();
        ASSERT_FALSE(cues.empty());
        EXPECT_EQ(cues.back().Name, c.Sound);
        EXPECT_FLOAT_EQ(cues.back().Volume, c.Heard);
    }
    // A bus the bank does not know reads as full volume.
    EXPECT_EQ(SoundSystem::BusVolume("no such bus"), 1.f);
}

// Nine calls with three unknown names give three warnings, in the order the names were first used.
// "None" is treated like any other missing name.
TEST_F(SoundSystemTest, ANameTheBankLacksPlaysNothingWithOneWarningPerName) {
    SoundSystem::Load(Bank());
    for (int i = 0; i < 3; ++i) {
        SoundSystem::PlaySound("None");
        SoundSystem::PlaySound("missing");
        SoundSystem::TriggerPlaylistClip("music_nowhere");
    }
    EXPECT_EQ(SoundSystem::Recording().CuesPlayed(), 0);
    EXPECT_EQ(SoundSystem::CurrentTrack(), "menu");  // the playing track goes on
    EXPECT_EQ(Log.Conditions(engine::LogType::Warning),
              (std::vector<std::string>{"The sound bank has no sound named None: it plays nothing",
                                        "The sound bank has no sound named missing: it plays nothing",
                                        "The sound bank has no track named music_nowhere: it plays nothing"}));
    // Without any bank loaded, the same.
    SoundSystem::Reset();
    // Cleared so that the count below covers only what is logged after the reset. "coin" was a
    // known sound until then.
    Log.Clear();
    SoundSystem::PlaySound("coin");
    SoundSystem::PlaySound("coin");
    EXPECT_EQ(Log.Count(engine::LogType::Warning), 1u);
    EXPECT_EQ(SoundSystem::Recording().CuesPlayed(), 0);
}

// With room for three, the five cues coin, ui, coin, ui, ui leave the last three, while CuesPlayed
// still counts all five.
TEST_F(SoundSystemTest, TheCueHistoryKeepsTheLastCuesInOrder) {
    SoundSystem::Load(Bank());
    SoundSystem::Recording().ResetCues(3);
    for (const char* name : {"coin", "ui", "coin", "ui", "ui"}) SoundSystem::PlaySound(name);
    EXPECT_EQ(CueNames(), (std::vector<std::string>{"coin", "ui", "ui"}));
    EXPECT_EQ(SoundSystem::Recording().CuesPlayed(), 5);
    // Names longer than the reserved room are kept whole.
    auto bank = Bank();
    const std::string longName(100, 'x');
    bank.Sounds.push_back(Sound(longName));
    SoundSystem::Load(bank);
    SoundSystem::PlaySound(longName);
    EXPECT_EQ(CueNames().back(), longName);
}

// The catch-up comes in a fixed order: clips, volume, then track, so the track starts at the
// chosen volume. Only the current track is passed on, not the "menu" that played before it.
TEST_F(SoundSystemTest, ANewOutputIsBroughtUpToDateAndNullReturnsToTheRecording) {
    SoundSystem::Load(Bank());
    SoundSystem::SetPlaylistMasterVolume(0.f);
    SoundSystem::TriggerPlaylistClip("run");
    auto output = std::make_shared<TellingOutput>();
    SoundSystem::SetOutput(output);
    SoundSystem::PlaySound("coin");
    EXPECT_EQ(output->Told, (std::vector<std::string>{"clips 2+2", "music 0.000000", "track run", "cue coin 1.000000"}));
    SoundSystem::SetOutput(nullptr);
    // The cast gives both sides the same pointer type, so the addresses of the interface part are
    // compared.
    EXPECT_EQ(&SoundSystem::Output(), static_cast<engine::IAudioOutput*>(&SoundSystem::Recording()));
    EXPECT_EQ(SoundSystem::Recording().CurrentTrack(), "run");
    EXPECT_EQ(SoundSystem::Recording().CuesPlayed(), 0);  // the cue went to the other output
}

// A long session starts tracks without end (each run and each menu): the history holds the latest.
TEST(RecordingAudioOutput, KeepsTheLatestTracksStartedAndCountsThemAll) {
    RecordingAudioOutput recording;
    // Forty more than the history holds, so tracks 0 to 39 drop out and "track 40" is the oldest
    // one left.
    const std::size_t started = RecordingAudioOutput::TrackHistoryCapacity + 40;
    engine::AudioClip track;
    // One clip is renamed and played again and again, so the history has to hold names of its own
    // rather than refer to the clip.
    for (std::size_t i = 0; i < started; ++i) {
        track.Name = "track " + std::to_string(i);
        recording.PlayTrack(track);
    }
    EXPECT_EQ(recording.TracksStarted(), static_cast<std::int64_t>(started));
    ASSERT_EQ(recording.TrackHistory().size(), RecordingAudioOutput::TrackHistoryCapacity);
    EXPECT_EQ(recording.TrackHistory().front(), "track 40");
    EXPECT_EQ(recording.TrackHistory().back(), "track " + std::to_string(started - 1));
    EXPECT_EQ(recording.CurrentTrack(), recording.TrackHistory().back());
}
