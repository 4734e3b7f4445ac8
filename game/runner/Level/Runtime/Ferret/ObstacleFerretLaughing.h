#pragma once
// A ferret that comes out, laughs and vanishes as the hero approaches.
#include "game/runner/Level/Runtime/Ferret/FerretObstacle.h"

namespace Tumblewick {

class ObstacleFerretLaughing : public FerretObstacle {
public:
    static void Describe(engine::content::Fields<ObstacleFerretLaughing>& fields);

protected:
    void DoAction(const Gameplay::Events::CharacterReachedNewRow& eventInstance) override;
    float MultiplierAt(float speed) const override;

private:
    float _laughingDelay = 2.f;
};

} // namespace Tumblewick
