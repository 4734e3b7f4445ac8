#pragma once
// Binds IAudioService to AudioService as one instance for the application, and loads the authored
// sound bank into the audio package (its playlist, sound groups and buses).
#include <memory>

#include "engine/di/Installer.h"

namespace engine {
class SoundBank;
}
namespace engine::content {
template <class T>
class Fields;
}

namespace Tumblewick::Audio {

class AudioInstaller final : public engine::di::Installer {
public:
    void InstallBindings() override;
    static void Describe(engine::content::Fields<AudioInstaller>& fields);

private:
    // Without one the package stays as it is: every cue then plays nothing, with a warning.
    std::shared_ptr<engine::SoundBank> _soundBank;
};

} // namespace Tumblewick::Audio
