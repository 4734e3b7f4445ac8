#pragma once
#include <memory>

#include "engine/tasks/Detached.h"
#include "game/runner/Level/Data/GameActionEndsByStop.h"
#include "game/services/Cutscene/CutsceneNames.h"

namespace Tumblewick::Cutscene {
class ICutsceneService;
}

namespace Tumblewick::Level::Data {

// Plays a cutscene in the middle of the run. The action ends by its end conditions, whatever the
// cutscene does; a failed load or play reaches only the log. A death, the finish or a quit end the
// action only: a cutscene that plays goes on.
class GameActionPlayCutscene : public GameActionEndsByStop<> {
public:
    Cutscene::CutsceneNames CutsceneName() const noexcept { return _cutsceneName; }

    void Initialize() override;
    // Loads, then plays the cutscene, without holding up the step.
    void OnStart() override;

private:
    friend struct engine::content::Access;
    static void Describe(engine::content::Fields<GameActionPlayCutscene>& f);
    static engine::Detached LoadAndPlay(std::shared_ptr<Cutscene::ICutsceneService> service, Cutscene::CutsceneNames name);
    Cutscene::CutsceneNames _cutsceneName = Cutscene::CutsceneNames::Intro;
    std::shared_ptr<Cutscene::ICutsceneService> _cutsceneService;
};

} // namespace Tumblewick::Level::Data
