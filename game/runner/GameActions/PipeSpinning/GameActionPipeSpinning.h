#pragma once
#include <memory>

#include "game/runner/Level/Data/GameAction.h"
#include "game/runner/Level/Data/HighwayPipeSettings.h"

namespace Tumblewick::GameActions::PipeSpinning {

// Publishes (a copy of) one pipe section of a block while the hero is in it; made by the level assembly, ending
// when the hero reaches block row endZ.
class GameActionPipeSpinning : public Level::Data::GameAction {
public:
    GameActionPipeSpinning(const Level::Data::HighwayPipeSettings& settings, int endZ);

    const Level::Data::HighwayPipeSettings& HighwayPipeSettings() const noexcept { return _highwayPipeSettings; }

private:
    Level::Data::HighwayPipeSettings _highwayPipeSettings;
};

} // namespace Tumblewick::GameActions::PipeSpinning
