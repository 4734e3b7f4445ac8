#pragma once
// Stand-ins for the services the runner's level calls before their own modules are built; each is
// replaced, not kept beside, when its service lands.
#include <string>

#include "game/services/Cutscene/ICutsceneService.h"

namespace Tumblewick::App {

// No cutscene scenes yet: a load completes at once, and so does a play, written to the log at
// Verbose level. No scene is loaded, so no controller ever registers.
class StandInCutsceneService final : public Cutscene::ICutsceneService {
public:
    engine::Task<> LoadCutscene(Cutscene::CutsceneNames name) override;
    engine::Task<> PlayCutscene(Cutscene::CutsceneNames name, Cutscene::CutsceneExtraData extraData) override;
    void RegisterCutsceneController(Cutscene::CutsceneNames, std::shared_ptr<Cutscene::ICutsceneController>) override {}
};

} // namespace Tumblewick::App
