#include "game/runner/GameActions/PipeSpinning/GameActionPipeSpinning.h"

#include "game/runner/Level/Data/TriggerData.h"

namespace Tumblewick::GameActions::PipeSpinning {

GameActionPipeSpinning::GameActionPipeSpinning(const Level::Data::HighwayPipeSettings& settings, int endZ)
    : _highwayPipeSettings(settings) {
    _endConditions = {std::make_shared<Level::Data::TriggerDataZ>(endZ)};
}

} // namespace Tumblewick::GameActions::PipeSpinning
