#pragma once
#include <memory>

#include "game/runner/Level/Data/GameAction.h"
#include "game/runner/Level/Data/HighwayPipeSettings.h"

namespace Tumblewick::Gameplay {
class IGameplayService;
}

namespace Tumblewick::GameActions::PipeSpinning {

// Publishes (a copy of) one pipe section of a block while the hero is in it; made by the level assembly, ending
// when the hero reaches block row endZ.
class GameActionPipeSpinning : public Level::Data::GameAction {
public:
    GameActionPipeSpinning(const Level::Data::HighwayPipeSettings& settings, int endZ);

    const Level::Data::HighwayPipeSettings& HighwayPipeSettings() const noexcept { return *_highwayPipeSettings; }

    void Initialize() override;
    // Publishes the section to the gameplay rules; a stop withdraws it. Death, finish and quit
    // leave it published.
    void OnStart() override;
    void OnStop() override;

private:
    std::shared_ptr<const Level::Data::HighwayPipeSettings> _highwayPipeSettings;
    std::shared_ptr<Gameplay::IGameplayService> _gameplayService;
};

} // namespace Tumblewick::GameActions::PipeSpinning
