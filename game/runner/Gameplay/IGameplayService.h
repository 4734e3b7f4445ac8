#pragma once
// The run's rules. Only what the level objects call so far.
#include "engine/math/Vector3Int.h"

namespace Tumblewick::Gameplay {

class IGameplayService {
public:
    virtual ~IGameplayService() = default;
    // Rows per second.
    virtual float GetCurrentSpeed() = 0;
    // The checkpoint where the hero reappears: the first at or after his row, else the last.
    virtual engine::Vector3Int GetNextCheckpoint() = 0;
};

} // namespace Tumblewick::Gameplay
