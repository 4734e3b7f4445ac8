#pragma once
// Stand-ins for the services the runner's level calls before their own modules are built; each is
// replaced, not kept beside, when its service lands.
#include <string>
#include <vector>

#include "game/runner/Gameplay/Camera/ICameraService.h"

#include "game/screens/Audio/IAudioService.h"
#include "game/screens/Cutscene/ICutsceneService.h"
#include "game/screens/Player/IUserService.h"

namespace Tumblewick::App {

// No saved progress yet: every player is on level 1, the value of an absent "current_level", unless
// the command line picks another (--level).
class StandInUserService final : public Player::IUserService {
public:
    int GetCurrentLevel() override { return _currentLevel; }
    void SetCurrentLevel(int level) { _currentLevel = level; }

private:
    int _currentLevel = 1;
};

// No cutscene scenes yet: a load completes at once.
class StandInCutsceneService final : public Cutscene::ICutsceneService {
public:
    engine::Task<> LoadCutscene(Cutscene::CutsceneNames name) override;
};

// No sound output yet: cues are written to the log at Verbose level.
class StandInAudioService final : public Audio::IAudioService {
public:
    void PlaySfx(const std::string& sfxName) override;
};

// No effect cameras yet: the shown effects are kept as a set.
class StandInCameraService final : public Gameplay::Camera::ICameraService {
public:
    void AddCameraEffect(Gameplay::Camera::VirtualCameraType type) override;
    void RemoveCameraEffect(Gameplay::Camera::VirtualCameraType type) override;
    void RemoveAllCameraEffect() override { _shown.clear(); }

private:
    std::vector<Gameplay::Camera::VirtualCameraType> _shown;
};

} // namespace Tumblewick::App
