#pragma once
#include <any>
#include <map>
#include <memory>
#include <string>

#include "engine/tasks/Task.h"
#include "game/services/Cutscene/CutsceneNames.h"

namespace Tumblewick::Cutscene {

class ICutsceneController;

// What a caller hands the cutscene's controller ("skip_intro", "revive_source"); none for most plays.
using CutsceneExtraData = std::shared_ptr<const std::map<std::string, std::any>>;

// Loads, plays and registers cutscenes.
class ICutsceneService {
public:
    virtual ~ICutsceneService() = default;
    // Loads the cutscene's scene additively and waits until its controller has registered.
    virtual engine::Task<> LoadCutscene(CutsceneNames name) = 0;
    // Plays a loaded cutscene (waiting for its controller when the scene is still loading) between
    // CutsceneStartedEvent and CutsceneEndedEvent.
    virtual engine::Task<> PlayCutscene(CutsceneNames name, CutsceneExtraData extraData) = 0;
    // Called by a cutscene scene's controller when it wakes; held weakly until its cutscene has played.
    virtual void RegisterCutsceneController(CutsceneNames name, std::shared_ptr<ICutsceneController> controller) = 0;
};

} // namespace Tumblewick::Cutscene
