#pragma once
#include "engine/tasks/Task.h"
#include "game/screens/Cutscene/CutsceneNames.h"

namespace Tumblewick::Cutscene {

// Loads, plays and registers cutscenes. Only what the run calls so far.
class ICutsceneService {
public:
    virtual ~ICutsceneService() = default;
    // Loads the cutscene's scene additively and waits until its controller has registered.
    virtual engine::Task<> LoadCutscene(CutsceneNames name) = 0;
};

} // namespace Tumblewick::Cutscene
