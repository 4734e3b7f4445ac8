#include "game/runner/Level/Data/GameAction.h"

#include "engine/content/Serialization.h"
#include "game/runner/Level/Data/TriggerData.h"

namespace Tumblewick::Level::Data {

void GameAction::OnStart() {
    if (!_isInitialized) {
        Initialize();
        _isInitialized = true;
    }
    Tags.clear();
    Timer = 0.f;
    ExtraEndTime = 0.f;
}

void GameAction::Describe(engine::content::Fields<GameAction>& f) { f.Field("EndConditions", &GameAction::_endConditions); }

} // namespace Tumblewick::Level::Data
