/*
 * Checks the game's sound from the stored switches to the sound package. One group of tests runs
 * the boot action against in-memory user data and reads the resulting volumes; another puts a
 * sound component on a view or button and counts the names it asks a recording service for. The
 * last group loads the real bank file and follows the real service down to the recorded cues and
 * tracks. The sound system is static, so the fixture resets it around each test that touches it.
 */
#include "tests/framework/ui/UiTestSupport.h"

#include "engine/audio/RecordingAudioOutput.h"
#include "engine/audio/SoundBank.h"
#include "engine/audio/SoundSystem.h"
#include "engine/content/JsonReader.h"
#include "engine/content/EnumNames.h"
#include "engine/di/ImplementationRegistry.h"
#include "engine/ui/Button.h"
#include "framework/core/Actions/IBootAction.h"
#include "framework/services/UserData/IUserDataService.h"
#include "game/screens/Audio/AudioService.h"
#include "game/screens/Audio/SetAudioBootAction.h"
#include "game/screens/Audio/Ui/Components/PlaySoundEffect.h"
#include "game/services/Audio/AudioConstants.h"
#include "game/services/Audio/AudioEnum.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

using Tumblewick::Audio::AudioConstants;
using Tumblewick::Audio::AudioEnum;
using Tumblewick::Audio::Ui::Components::PlaySoundEffect;
using Triggers = PlaySoundEffect::Triggers;
using Strings = std::vector<std::string>;

namespace {

// User data holding only the flags a test stores.
class FlagUserData final : public Hearthkit::UserData::IUserDataService {
public:
    // Keyed by content and key together, so the same key under two contents is two separate flags.
    std::map<std::pair<std::string, std::string>, bool> Flags;
    std::int32_t GetCounter(const std::string&, const std::string&, std::int32_t value) override { return value; }
    std::string GetData(const std::string&, const std::string&, const std::string& value) override { return value; }
    // A flag that was not stored yields the caller's default, which is how fresh user data is
    // imitated. The other getters here also hand their default back, apart from the fixed user id.
    bool GetFlag(const std::string& content, const std::string& key, bool value) override {
        auto found = Flags.find({content, key});
        return found == Flags.end() ? value : found->second;
    }
    std::int64_t GetTimer(const std::string&, const std::string&, std::int64_t value) override { return value; }
    std::string GetUserId() override { return "player"; }
    engine::Task<> LoadLocalUserData() override { return engine::Task<>::Completed(); }
    engine::Task<> SaveLocalUserData() override { return engine::Task<>::Completed(); }
    void SetCounter(const std::string&, const std::string&, std::int32_t) override {}
    void SetData(const std::string&, const std::string&, const std::string&) override {}
    void SetFlag(const std::string& content, const std::string& key, bool value) override { Flags[{content, key}] = value; }
    void SetTimer(const std::string&, const std::string&, std::int64_t) override {}
};

// Keeps the requested names in call order and plays nothing, so a test sees exactly what a
// component asked for, even a name that no bank holds.
class RecordingAudio final : public Tumblewick::Audio::IAudioService {
public:
    Strings Music, Played;
    void PlayMusic(const std::string& name) override { Music.push_back(name); }
    void PlaySfx(const std::string& name) override { Played.push_back(name); }
};

// Reads the bank from the source tree, so the tests check the content file itself and not a copy
// written for them.
engine::SoundBank BuiltInBank() {
    std::ifstream in(std::string(TW_SOURCE_DIR) + "/content/Audio/SoundBank.json");
    std::stringstream text;
    text << in.rdbuf();
    return engine::content::JsonReader::ReadText<engine::SoundBank>(text.str(), "Audio/SoundBank.json");
}

// Resetting both before and after keeps volumes, a loaded bank and recordings from leaking into or
// out of a test, whichever order the tests run in.
struct AudioTest : uitest::UiFixture {
    std::shared_ptr<RecordingAudio> Audio = std::make_shared<RecordingAudio>();
    AudioTest() { engine::SoundSystem::Reset(); }
    ~AudioTest() override { engine::SoundSystem::Reset(); }

    // A closed view with a sound effect, as a template would give it.
    std::pair<std::shared_ptr<uitest::TestView>, std::shared_ptr<PlaySoundEffect>> ViewWithSound(AudioEnum key, Triggers trigger,
                                                                                                   bool withButton = false) {
        auto view = uitest::MakeView("V");
        // Switched off before the component is added, so that it is not enabled until the view
        // opens. By then SetSound and Construct have given it a key, a trigger and a service.
        view->GetGameObject()->SetActive(false);
        // The button goes on ahead of the effect, so it is already there when the effect looks for
        // one on its object.
        if (withButton) view->GetGameObject()->AddComponent<engine::Button>();
        auto effect = view->GetGameObject()->AddComponent<PlaySoundEffect>();
        effect->SetSound(key, trigger);
        effect->Construct(Audio);
        view->Init(Definition("V"));
        return {view, effect};
    }
    // Leaves the view closed again, so it can be called repeatedly on one view.
    static void OpenAndClose(uitest::UiView& view) {
        view.ExecuteStateTrigger(uitest::UiView::StateTrigger::Open);
        view.Close();
    }
};

} // namespace

TEST_F(AudioTest, TheBootActionSetsBothVolumesFromTheStoredFlags) {
    struct Case {
        std::optional<bool> Music, Sfx;
        float MasterVolume, SfxVolume;
    };
    // An absent value means the flag is not stored at all, which differs from a stored false: the
    // first case expects full volume from the defaults alone.
    const std::vector<Case> cases = {
        {std::nullopt, std::nullopt, 1.f, 1.f},  // fresh user data: both on
        {true, true, 1.f, 1.f},
        {false, true, 0.f, 1.f},
        {true, false, 1.f, 0.f},
        {false, false, 0.f, 0.f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.MasterVolume) + " " + std::to_string(c.SfxVolume));
        // The opposite of what the case expects, so a step that sets nothing shows.
        engine::SoundSystem::SetPlaylistMasterVolume(1.f - c.MasterVolume);
        // For the case {false, true} the volumes start at master 1 and sfx 0, and the action has
        // to turn them into 0 and 1.
        engine::SoundSystem::SetBusVolume("sfx", 1.f - c.SfxVolume);
        // New user data for each case, so flags stored by the previous case cannot stand in for
        // the absent ones.
        auto userData = std::make_shared<FlagUserData>();
        if (c.Music) userData->SetFlag("main_game", "music_enabled", *c.Music);
        if (c.Sfx) userData->SetFlag("main_game", "sfx_enabled", *c.Sfx);
        // A flag of another content is not the player's switch.
        userData->SetFlag("other", "music_enabled", !c.Music.value_or(true));
        Tumblewick::Audio::SetAudioBootAction action(userData);
        auto done = action.Execute();
        // No frame has been run, so the action must complete within Execute itself.
        EXPECT_TRUE(done.IsCompleted());
        EXPECT_EQ(engine::SoundSystem::PlaylistMasterVolume(), c.MasterVolume);
        // Exact comparison is fine because the expected volumes are 0 and 1, which a float holds
        // exactly.
        EXPECT_EQ(engine::SoundSystem::BusVolume("sfx"), c.SfxVolume);
    }
}

TEST(SetAudioBootAction, SharesItsPriorityWithTheSignInAndFollowsItInTheContainersOrder) {
    Tumblewick::Audio::SetAudioBootAction action(std::make_shared<FlagUserData>());
    EXPECT_EQ(action.Name(), "SetAudioBootAction");
    EXPECT_EQ(action.Priority(), 90);
    // Registration is sorted by qualified type name, and the boot runs equal priorities in that order.
    const auto names = engine::di::ImplementationRegistry::TypeNamesOf(typeid(Hearthkit::Actions::IBootAction));
    const auto signIn = std::find(names.begin(), names.end(), "Hearthkit.Authentication.Actions.AuthenticationSignInBootAction");
    const auto audio = std::find(names.begin(), names.end(), "Tumblewick.Audio.SetAudioBootAction");
    // Both names must be found before the positions are compared: with the audio action missing,
    // its iterator would be the end and the final check would pass for any sign-in position.
    ASSERT_NE(signIn, names.end());
    ASSERT_NE(audio, names.end());
    // Holds because "Hearthkit" sorts before "Tumblewick". Renaming either namespace could swap
    // the two actions, as their equal priority does not separate them.
    EXPECT_LT(signIn, audio);
}

TEST_F(AudioTest, AnOpenedSoundPlaysEachTimeTheViewHasOpenedAndNotOnceDisabled) {
    auto [view, effect] = ViewWithSound(AudioEnum::SFX_popup_open, Triggers::OnUiOpened);
    OpenAndClose(*view);
    EXPECT_EQ(Audio->Played, (Strings{"SFX_popup_open"}));
    view->ExecuteStateTrigger(uitest::UiView::StateTrigger::Open);
    // This open is not followed by a close yet, so the component is disabled below while its view
    // is still showing.
    EXPECT_EQ(Audio->Played, (Strings{"SFX_popup_open", "SFX_popup_open"}));
    effect->SetEnabled(false);
    // Brings the view back to closed, so that the next open is a complete one that would have
    // played a third sound.
    view->Close();
    OpenAndClose(*view);
    EXPECT_EQ(Audio->Played.size(), 2u);
    // Enabled again, it listens again, once.
    effect->SetEnabled(true);
    OpenAndClose(*view);
    // A count of 4 here would mean that enabling had added a second listener beside the old one.
    EXPECT_EQ(Audio->Played.size(), 3u);
}

TEST_F(AudioTest, EachTriggerPlaysOnItsOwnStepOnly) {
    struct Case {
        Triggers Trigger;
        bool WithButton;
        int OnOpenAndClose;  // cues over one open and close
        int OnClick;         // cues for one click
    };
    const std::vector<Case> cases = {
        {Triggers::OnUiOpening, false, 1, 0},
        {Triggers::OnUiOpened, true, 1, 0},     // a button beside it is not listened to
        {Triggers::OnUiClosing, false, 1, 0},
        // The closed step switches the view's object off before it notifies: the component, on that
        // object, is disabled by then and has let go.
        {Triggers::OnUiClosed, false, 0, 0},
        {Triggers::OnButtonClick, true, 0, 1},  // a view beside it is not listened to
        {Triggers::OnButtonClick, false, 0, 0}, // nothing to click: nothing plays
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Trigger));
        // The recording service belongs to the fixture and is shared by the cases, so the count
        // starts over for each.
        Audio->Played.clear();
        // Builds a new view for each case, so a listener left on an earlier view cannot add to
        // this count.
        auto [view, effect] = ViewWithSound(AudioEnum::SFX_click, c.Trigger, c.WithButton);
        OpenAndClose(*view);
        EXPECT_EQ(static_cast<int>(Audio->Played.size()), c.OnOpenAndClose);
        view->ExecuteStateTrigger(uitest::UiView::StateTrigger::Open);  // the object active, so the button is reachable
        // Reopening has just played the opening cue again for the two opening triggers. Clearing
        // after it leaves only what the click causes: for OnUiOpened that is 1 cue, then 0.
        Audio->Played.clear();
        // The cases without a button skip the click and must still end with a count of 0.
        if (auto button = view->GetGameObject()->GetComponent<engine::Button>()) button->OnClick.Invoke();
        EXPECT_EQ(static_cast<int>(Audio->Played.size()), c.OnClick);
    }
}

TEST_F(AudioTest, AClickSoundStopsWhenDisabledAndAKeyLeftAtNoneAsksForNone) {
    auto go = engine::GameObject::Create("Button");
    auto button = go->AddComponent<engine::Button>();
    auto effect = go->AddComponent<PlaySoundEffect>();
    // The key None is not filtered out by the component: its name is passed on as the text "None",
    // and the bank test below makes sure no sound carries that name.
    effect->SetSound(AudioEnum::None, Triggers::OnButtonClick);
    // There is no view on this object, which shows that the click trigger works with a button
    // alone.
    effect->Construct(Audio);
    effect->SetEnabled(false);
    effect->SetEnabled(true);  // added once, removed once: one listener
    button->OnClick.Invoke();
    EXPECT_EQ(Audio->Played, (Strings{"None"}));
    effect->SetEnabled(false);
    button->OnClick.Invoke();
    EXPECT_EQ(Audio->Played, (Strings{"None"}));
    // Silence alone would not show that the listener was removed, since a disabled component could
    // also ignore the click; the count does.
    EXPECT_EQ(button->OnClick.RuntimeListenerCount(), 0u);
}

TEST_F(AudioTest, TheAudioServicePlaysThroughThePackageAtFullVolumeOnTheCuesBus) {
    // Loading the bank starts its menu track by itself. That is why the history below begins with
    // music_menu although the test asks only for the gameplay music.
    engine::SoundSystem::Load(BuiltInBank());
    Tumblewick::Audio::AudioService service;
    engine::SoundSystem::SetBusVolume("sfx", 0.5f);
    service.PlaySfx(AudioConstants::SfxCollectCoin);
    service.PlayMusic(AudioConstants::MusicGameplay);
    auto& recording = engine::SoundSystem::Recording();
    // Stops the test before the first cue is indexed if none was recorded.
    ASSERT_EQ(recording.Cues().size(), 1u);
    EXPECT_EQ(recording.Cues()[0].Name, "SFX_character_collect_coin");
    // The service plays at full volume and the bus scales it: 1 x 0.5 = 0.5. A cue sent past the
    // sfx bus would be recorded at 1.
    EXPECT_FLOAT_EQ(recording.Cues()[0].Volume, 0.5f);
    EXPECT_EQ(recording.TrackHistory(), (Strings{"music_menu", "music_gameplay"}));
}

TEST_F(AudioTest, TheBuiltInBankHasASoundForEveryTrackAndCueNameAndNoneForTheSettings) {
    engine::SoundSystem::Load(BuiltInBank());
    // The list holds pointers to the constants, so the loop does not copy the strings.
    for (const std::string* track : {&AudioConstants::MusicMenu, &AudioConstants::MusicWin, &AudioConstants::MusicIntro,
                                     &AudioConstants::MusicGameplay})
        EXPECT_TRUE(engine::SoundSystem::HasTrack(*track)) << *track;
    Strings cues = {AudioConstants::SfxCollide, AudioConstants::SfxCharacterMovement, AudioConstants::SfxCharacterSlide,
                    AudioConstants::SfxCollectCoin, AudioConstants::SfxPowerupOn, AudioConstants::SfxPowerupOff,
                    AudioConstants::SfxSmash, AudioConstants::SfxFerretExplosion, AudioConstants::SfxFerretAppear};
    // Takes the cue names from the enum itself, so a value added there without a sound in the bank
    // makes the test fail. The None passed in merely selects the enum.
    for (const auto& [name, value] : DescribeEnum(AudioEnum::None).Entries())
        if (value != AudioEnum::None) cues.push_back(name);
    // Nine constants and seven enum names make 16. Adding a cue means changing this number as well
    // as the bank.
    EXPECT_EQ(cues.size(), 16u);
    for (const auto& cue : cues) EXPECT_TRUE(engine::SoundSystem::HasSound(cue)) << cue;
    // All the cues were found above, so with distinct names an equal count leaves no room for an
    // extra sound. A name listed twice would break this equality.
    EXPECT_EQ(engine::SoundSystem::Sounds().size(), cues.size());  // and nothing else
    EXPECT_EQ(engine::SoundSystem::Tracks().size(), 4u);
    // These constants are flag keys, a bus name and the empty choice. They sit beside the sound
    // names, so a mix-up would otherwise go unnoticed.
    for (const std::string& name : {AudioConstants::MusicEnabled, AudioConstants::SfxEnabled, AudioConstants::SfxBusName, std::string("None")}) {
        EXPECT_FALSE(engine::SoundSystem::HasSound(name)) << name;
        EXPECT_FALSE(engine::SoundSystem::HasTrack(name)) << name;
    }
    EXPECT_EQ(engine::SoundSystem::CurrentTrack(), AudioConstants::MusicMenu);
    // A sound can be listed under the right name and still hold no samples, which the lookups
    // above would not show.
    for (const auto& clip : engine::SoundSystem::Sounds()) EXPECT_FALSE(clip.Samples.empty()) << clip.Name;
}
