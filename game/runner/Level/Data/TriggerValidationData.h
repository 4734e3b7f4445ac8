#pragma once
// The hero's last reported state that trigger conditions test, one record per game action service.
#include <memory>

#include "game/runner/Gameplay/Events/CharacterMovedLanes.h"
#include "game/runner/Gameplay/Events/CharacterMovedYLevelEvent.h"
#include "game/runner/Gameplay/Events/CharacterReachedNewRow.h"

namespace Tumblewick::Level::Data {

struct TriggerValidationData {
    int BlockPositionZ = 0;
    float ActiveTime = 0.f;
    // The last lane event, shared with its dispatch; a fresh record starts on the centre lane.
    std::shared_ptr<Gameplay::Events::CharacterMovedLanes> CharacterMovedLanes =
        std::make_shared<Gameplay::Events::CharacterMovedLanes>(1);
    Gameplay::Events::CharacterReachedNewRow CharacterReachedNewRow{0, 0.f};
    Gameplay::Events::CharacterMovedYLevelEvent CharacterMovedYLevel{0};
};

} // namespace Tumblewick::Level::Data
