/*
 * Makes one pipe section's settings the current ones in the gameplay service between its start and
 * its stop. The constructor fixes the section and the end row, Initialize must resolve the service
 * before OnStart uses it, and OnStop passes null in place of the settings.
 */
#include "game/runner/GameActions/PipeSpinning/GameActionPipeSpinning.h"

#include "engine/di/Container.h"
#include "game/runner/Gameplay/IGameplayService.h"
#include "game/runner/Level/Data/TriggerData.h"

namespace Tumblewick::GameActions::PipeSpinning {

GameActionPipeSpinning::GameActionPipeSpinning(const Level::Data::HighwayPipeSettings& settings, int endZ)
    : _highwayPipeSettings(std::make_shared<const Level::Data::HighwayPipeSettings>(settings)) {
    // Assigns the whole list, so the row trigger is the one end condition set here.
    _endConditions = {std::make_shared<Level::Data::TriggerDataZ>(endZ)};
}

void GameActionPipeSpinning::Initialize() {
    GameAction::Initialize();
    _gameplayService = Container->Resolve<Gameplay::IGameplayService>();
}

void GameActionPipeSpinning::OnStart() {
    GameAction::OnStart();
    _gameplayService->SetHighwayPipeSettings(_highwayPipeSettings);
}

void GameActionPipeSpinning::OnStop() {
    GameAction::OnStop();
    _gameplayService->SetHighwayPipeSettings(nullptr);
}

} // namespace Tumblewick::GameActions::PipeSpinning
