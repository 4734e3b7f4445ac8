#pragma once
#include "game/runner/Level/Data/GameAction.h"
#include "game/screens/Cutscene/CutsceneNames.h"

namespace Tumblewick::Level::Data {

// Plays a cutscene in the middle of the run.
class GameActionPlayCutscene : public GameAction {
public:
    Cutscene::CutsceneNames CutsceneName() const noexcept { return _cutsceneName; }

private:
    friend struct engine::content::Access;
    static void Describe(engine::content::Fields<GameActionPlayCutscene>& f);
    Cutscene::CutsceneNames _cutsceneName = Cutscene::CutsceneNames::Intro;
};

} // namespace Tumblewick::Level::Data
