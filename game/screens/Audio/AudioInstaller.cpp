/*
 * Sets up audio while the container installs its bindings.
 */
#include "game/screens/Audio/AudioInstaller.h"

#include "engine/audio/SoundBank.h"
#include "engine/audio/SoundSystem.h"
#include "engine/content/Registration.h"
#include "engine/content/FieldCodecs.h"
#include "engine/di/Container.h"
#include "game/screens/Audio/AudioService.h"

namespace Tumblewick::Audio {

void AudioInstaller::InstallBindings() {
    GetContainer().Bind<IAudioService>().To<AudioService>().AsSingle();
    // The bank goes into the static sound system that AudioService calls, not into the container,
    // so the service needs no reference to it.
    if (_soundBank) engine::SoundSystem::Load(*_soundBank);
}

void AudioInstaller::Describe(engine::content::Fields<AudioInstaller>& fields) {
    fields.Base<engine::di::Installer>();
    fields.Field("SoundBank", &AudioInstaller::_soundBank);
}

TW_REGISTER_TYPE(AudioInstaller);

} // namespace Tumblewick::Audio
