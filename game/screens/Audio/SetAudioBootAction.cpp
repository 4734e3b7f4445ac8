/*
 * Reads two stored flags and turns each into a full or zero volume, finishing before Execute
 * returns.
 */
#include "game/screens/Audio/SetAudioBootAction.h"

#include "engine/audio/SoundSystem.h"
#include "engine/di/Implements.h"
#include "framework/services/UserData/IUserDataService.h"
#include "game/services/Audio/AudioConstants.h"

namespace Tumblewick::Audio {
namespace {
const std::string MainGameContent = "main_game";
}

SetAudioBootAction::SetAudioBootAction(std::shared_ptr<Hearthkit::UserData::IUserDataService> userDataService)
    : _userDataService(std::move(userDataService)) {}

engine::Task<> SetAudioBootAction::Execute() {
    // Both switches fall back to true, so a player who has stored no choice hears music and
    // effects.
    const bool music = _userDataService->GetFlag(MainGameContent, AudioConstants::MusicEnabled, true);
    const bool sfx = _userDataService->GetFlag(MainGameContent, AudioConstants::SfxEnabled, true);
    // Off means volume 0, not a stop: AudioService does not look at these flags, so tracks and
    // cues are still requested while silent.
    engine::SoundSystem::SetPlaylistMasterVolume(music ? 1.f : 0.f);
    engine::SoundSystem::SetBusVolume(AudioConstants::SfxBusName, sfx ? 1.f : 0.f);
    return engine::Task<>::Completed();
}

} // namespace Tumblewick::Audio

TW_DI_IMPLEMENTS(Hearthkit::Actions::IBootAction, Tumblewick::Audio::SetAudioBootAction);
