#pragma once

namespace Tumblewick::Gameplay::WorldCurve {

// The service that bends the world along the level; it offers no operations.
class IWorldCurveService {
public:
    virtual ~IWorldCurveService() = default;
};

} // namespace Tumblewick::Gameplay::WorldCurve
