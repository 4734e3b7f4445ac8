#include "game/runner/Level/Data/GameActionPlayCutscene.h"

#include "engine/content/Serialization.h"

namespace Tumblewick::Level::Data {

void GameActionPlayCutscene::Describe(engine::content::Fields<GameActionPlayCutscene>& f) {
    f.Base<GameAction>();
    f.Field("CutsceneName", &GameActionPlayCutscene::_cutsceneName);
}

TW_REGISTER_TYPE(GameActionPlayCutscene);

} // namespace Tumblewick::Level::Data
