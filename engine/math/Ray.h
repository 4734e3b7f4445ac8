#pragma once
// A half-line: an origin and a unit direction.
#include "engine/math/Vector3.h"

#include <string>

namespace engine {

struct Ray {
    Vector3 Origin;
    Vector3 Direction = Vector3::Forward();

    Ray() = default;
    // The direction is normalised; a zero direction stays zero.
    Ray(Vector3 origin, Vector3 direction) : Origin(origin), Direction(direction.Normalized()) {}

    constexpr Vector3 GetPoint(float distance) const { return Origin + Direction * distance; }

    std::string ToString() const { return "Origin: " + Origin.ToString() + ", Dir: " + Direction.ToString(); }
};

} // namespace engine
