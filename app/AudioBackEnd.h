#pragma once
// The sound back end (app/audio, on SDL2_mixer), when the executable is built with one: a module
// beside the executable, loaded only when a window opens, so a headless run or a test maps no SDL.
// Without it, or without a sound device, the audio package keeps its recording back end.
#include <functional>
#include <memory>
#include <string>

namespace engine {
class IAudioOutput;
}

namespace Tumblewick::App {

struct AudioBackEnd {
    // Opens the sound device and returns its output; null, with `why`, when none opens.
    std::function<std::shared_ptr<engine::IAudioOutput>(std::string& why)> Open;
};

void RegisterAudioBackEnd(AudioBackEnd backEnd);
// The back end, loading its module on the first call; null with `why` when there is none or the
// module cannot be loaded.
const AudioBackEnd* LoadAudioBackEnd(std::string& why);

// The window's sound while this lives: the audio package plays through the sound back end when one
// opens, else it keeps the recording back end; either way one Info line says which. At the end
// the package returns to the recording back end and the device closes.
class WindowSound {
public:
    WindowSound();
    ~WindowSound();
    WindowSound(const WindowSound&) = delete;
    WindowSound& operator=(const WindowSound&) = delete;

    bool Playing() const noexcept { return _playing; }

private:
    bool _playing = false;
};

} // namespace Tumblewick::App
