/*
 * Forwards names unchanged to the static sound system, so they must match those in the loaded
 * sound bank.
 */
#include "game/screens/Audio/AudioService.h"

#include "engine/audio/SoundSystem.h"

namespace Tumblewick::Audio {

void AudioService::PlayMusic(const std::string& trackName) { engine::SoundSystem::TriggerPlaylistClip(trackName); }

void AudioService::PlaySfx(const std::string& sfxName) { engine::SoundSystem::PlaySound(sfxName, 1.f); }

} // namespace Tumblewick::Audio
