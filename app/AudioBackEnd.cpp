/*
 * Keeps one registered sound back end per process and plugs its output into SoundSystem for the
 * life of a WindowSound. LoadAudioBackEnd loads the module only while nothing is registered, then
 * reads the slot again, because a module hands itself over through RegisterAudioBackEnd and not as
 * a return value. The reason for a failure travels back in why, and WindowSound logs it.
 */
#include "app/AudioBackEnd.h"

#include "app/BackEndModule.h"
#include "engine/audio/IAudioOutput.h"
#include "engine/audio/SoundSystem.h"
#include "engine/log/Log.h"

#include <optional>

namespace Tumblewick::App {
namespace {
std::optional<AudioBackEnd>& Registered() {
    static std::optional<AudioBackEnd> backEnd;
    return backEnd;
}
} // namespace

void RegisterAudioBackEnd(AudioBackEnd backEnd) { Registered() = std::move(backEnd); }

const AudioBackEnd* LoadAudioBackEnd(std::string& why) {
    if (Registered()) return &*Registered();
#ifdef TW_AUDIO_MODULE
    if (!LoadBackEndModule(TW_AUDIO_MODULE, "the sound back end", why)) return nullptr;
    if (!Registered()) {
        why = "the sound back end " TW_AUDIO_MODULE " registered nothing";
        return nullptr;
    }
    return &*Registered();
#else
    why = "built without the SDL2_mixer sound back end";
    return nullptr;
#endif
}

WindowSound::WindowSound() {
    // Info, not Error: a machine without sound still plays, and an error would fail a --frames run.
    std::string why;
    const AudioBackEnd* backEnd = LoadAudioBackEnd(why);
    std::shared_ptr<engine::IAudioOutput> output = backEnd ? backEnd->Open(why) : nullptr;
    if (!output) {
        engine::Log::Info("tumblewick: no sound (" + why + "); the sound is only recorded");
        return;
    }
    engine::SoundSystem::SetOutput(std::move(output));
    // Set only once an output is installed, so the destructor leaves SoundSystem alone when none
    // opened.
    _playing = true;
}

WindowSound::~WindowSound() {
    if (_playing) engine::SoundSystem::SetOutput(nullptr);
}

} // namespace Tumblewick::App
