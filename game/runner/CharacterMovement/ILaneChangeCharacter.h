#pragma once
// What the gameplay rules read of the hero when they test a lane change; the hero controller
// implements it.
#include "game/data/DataStructures/OffsettedGridPosition.h"

namespace Tumblewick::CharacterMovement {

class ILaneChangeCharacter {
public:
    virtual ~ILaneChangeCharacter() = default;
    // Lane, height level, row and collision length.
    virtual DataStructures::OffsettedGridPosition GetOffsettedGridPosition() const = 0;
    // World height of the hero's feet.
    virtual float GetHeight() const = 0;
    // Units per second, downward positive.
    virtual float GetFallSpeed() const = 0;
    virtual float ChangeYLayerDistanceThreshold() const = 0;
};

} // namespace Tumblewick::CharacterMovement
