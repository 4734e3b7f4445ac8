#pragma once
#include <memory>

#include "engine/tasks/Task.h"
#include "game/services/Cutscene/ICutsceneService.h"

namespace Tumblewick::Cutscene {

class CutsceneConfiguration; // authored; defined with the cutscene service

// The component of a cutscene scene that plays it.
class ICutsceneController {
public:
    virtual ~ICutsceneController() = default;
    // `configuration` is null when the service has none for the controller's name.
    virtual engine::Task<> PlayCutscene(std::shared_ptr<const CutsceneConfiguration> configuration,
                                        CutsceneExtraData extraData) = 0;
};

} // namespace Tumblewick::Cutscene
