// The audio package on the real content: the boot applies the saved switches, and a scripted run
// plays its cues through the real audio service.
#include "app/Application.h"
#include "engine/audio/RecordingAudioOutput.h"
#include "engine/audio/SoundSystem.h"
#include "engine/content/AssetLoading.h"
#include "engine/content/ContentDatabase.h"
#include "engine/core/Player.h"
#include "engine/di/ProjectContext.h"
#include "engine/log/Log.h"
#include "framework/core/EventBus/IEventBus.h"
#include "framework/services/UserData/IUserDataService.h"
#include "game/runner/Gameplay/Events/StartGameEvent.h"
#include "game/runner/Gameplay/IGameActionService.h"
#include "game/runner/Level/Data/CollectableData.h"
#include "game/services/Audio/IAudioService.h"
#include "tests/support/ConsentAnswers.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace Tumblewick::App;
using Strings = std::vector<std::string>;

namespace {

const std::string kContent = std::string(TW_SOURCE_DIR) + "/content";

std::unique_ptr<Application> Boot(const std::filesystem::path& saveDir) {
    Options options;
    options.ContentDir = kContent;
    options.SaveDir = saveDir.string();
    tests::AnswerConsent(saveDir);
    auto app = std::make_unique<Application>(options);
    app->GetPlayer().RunFrames(60);
    return app;
}

std::shared_ptr<engine::di::Container> ContainerOf(Application& app) {
    return engine::di::ProjectContext::Find(app.GetPlayer())->GetContainer();
}

// The recorded cues with each run of one name taken as one: the order in which sounds changed.
Strings Runs(const std::vector<engine::RecordingAudioOutput::Cue>& cues) {
    Strings runs;
    for (const auto& cue : cues)
        if (runs.empty() || runs.back() != cue.Name) runs.push_back(cue.Name);
    return runs;
}

std::size_t CountOf(const std::vector<engine::RecordingAudioOutput::Cue>& cues, const std::string& name) {
    return static_cast<std::size_t>(std::count_if(cues.begin(), cues.end(), [&](const auto& cue) { return cue.Name == name; }));
}

} // namespace

TEST(AppAudio, TheBootStartsTheMenuTrackAndASaveWithMusicOffStartsAtPlaylistVolumeZero) {
    tests::TempDir folder;
    engine::LogCapture log;
    {
        auto app = Boot(folder.Path);
        auto container = ContainerOf(*app);
        EXPECT_NE(container->TryResolve<Tumblewick::Audio::IAudioService>(), nullptr);
        EXPECT_EQ(container->Resolve<Tumblewick::Audio::IAudioService>(), container->Resolve<Tumblewick::Audio::IAudioService>());
        EXPECT_EQ(engine::SoundSystem::CurrentTrack(), "music_menu");
        EXPECT_EQ(engine::SoundSystem::PlaylistMasterVolume(), 1.f);
        EXPECT_EQ(engine::SoundSystem::BusVolume("sfx"), 1.f);
        auto userData = container->Resolve<Hearthkit::UserData::IUserDataService>();
        userData->SetFlag("main_game", "music_enabled", false);
        auto saved = userData->SaveLocalUserData();
        ASSERT_TRUE(saved.IsCompleted() && !saved.IsFaulted());
    }
    {
        auto app = Boot(folder.Path);
        EXPECT_EQ(engine::SoundSystem::PlaylistMasterVolume(), 0.f);
        EXPECT_EQ(engine::SoundSystem::Recording().MusicVolume(), 0.f);
        EXPECT_EQ(engine::SoundSystem::BusVolume("sfx"), 1.f);
        EXPECT_EQ(engine::SoundSystem::CurrentTrack(), "music_menu");  // playing, unheard
    }
    {
        // Music on again for the tests after this one in the process.
        tests::TempDir fresh;
        auto app = Boot(fresh.Path);
    }
    EXPECT_EQ(engine::SoundSystem::PlaylistMasterVolume(), 1.f);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0u);
    EXPECT_EQ(log.Count(engine::LogType::Warning), 0u);  // every name the boot plays is in the bank
}

TEST(AppAudio, AScriptedRunPlaysItsCuesInOrder) {
    tests::TempDir folder;
    engine::LogCapture log;
    engine::SoundSystem::Recording().ResetCues(4096);
    tests::AnswerConsent(folder.Path);
    ASSERT_EQ(Tumblewick::App::Run({"--content", kContent, "--save-dir", folder.Path.string(), "--script",
                                    kContent + "/Scripts/Level2ThroughTheTraffic.json", "--level", "2", "--frames", "5000"}),
              ExitOk);
    const auto cues = engine::SoundSystem::Recording().Cues();
    ASSERT_LT(cues.size(), 4096u);
    const std::string coin = "SFX_character_collect_coin", slide = "SFX_character_slide", move = "SFX_character_lane_change",
                      on = "SFX_powerup_on";
    // The script slides, moves right, jumps (a jump starts with the lane-change cue), meets a
    // ferret and its bomb, a car, the gloves and their smash, then the rocket; coins between.
    EXPECT_EQ(Runs(cues), (Strings{coin, slide, coin, move, coin, move, coin, "SFX_ferret_appear", move, "SFX_ferret_explosion", move, coin,
                                   "SFX_car_big", coin, on, coin, "SFX_smash", coin, move, coin, on, coin}));
    EXPECT_EQ(CountOf(cues, slide), 1u);
    EXPECT_EQ(CountOf(cues, on), 2u);                 // the gloves and the rocket
    EXPECT_EQ(CountOf(cues, "SFX_smash"), 1u);        // the barrier the gloves break
    EXPECT_EQ(CountOf(cues, move), 2u + 5u);          // two lane changes, five jumps
    for (const auto& cue : cues) EXPECT_EQ(cue.Volume, 1.f) << cue.Name;
    EXPECT_EQ(log.Count(engine::LogType::Warning), 0u);
}

// No built-in run outlives a power-up's timer (the outro comes first): a power-up taken and
// stopped on the real content shows its two cues.
TEST(AppAudio, APowerUpThatEndsPlaysItsOffCue) {
    tests::TempDir folder;
    engine::LogCapture log;
    auto app = Boot(folder.Path);
    auto container = ContainerOf(*app);
    engine::content::ContentDatabase content{std::filesystem::path(kContent)};
    auto actions = container->Resolve<Tumblewick::Gameplay::IGameActionService>();
    auto bus = container->Resolve<Hearthkit::EventBus::IEventBus>();
    engine::Forget(bus->Dispatch(Tumblewick::Gameplay::Events::StartGameEvent{}));
    engine::SoundSystem::Recording().ResetCues(64);
    auto gloves = content.Load<Tumblewick::Level::Data::CollectableData>("GlovesData");
    actions->StartCollectableActions(gloves);
    actions->StopAction(gloves->GameAction());
    app->GetPlayer().RunFrames(2);
    Strings names;
    for (const auto& cue : engine::SoundSystem::Recording().Cues()) names.push_back(cue.Name);
    EXPECT_EQ(names, (Strings{"SFX_powerup_on", "SFX_powerup_off"}));
    EXPECT_EQ(log.Count(engine::LogType::Warning), 0u);
}
