/*
 * Plays the show as timed steps on one sequence: appear effects, a wait, the dissolve in, the
 * laugh, another wait, the dissolve out and finally the hidden model. The waits and dissolves are
 * all divided by one animation speed multiplier, so the show shrinks or stretches without changing
 * its proportions.
 */
#include "game/runner/Level/Runtime/Ferret/ObstacleFerretLaughing.h"

#include "engine/core/ComponentRegistration.h"
#include "engine/tween/Tweens.h"

namespace Tumblewick {

float ObstacleFerretLaughing::MultiplierAt(float speed) const {
    const float length = _appearDelay + _appearDissolveEffectDuration + _laughingDelay + _disappearDissolveEffectDuration;
    // The length cancels out and leaves speed / 6: a speed of 9 passes 1.5, whatever the delays
    // add up to.
    return MultiplierFor(length / (length * 6.f / speed));
}

void ObstacleFerretLaughing::DoAction(const Gameplay::Events::CharacterReachedNewRow&) {
    const float m = _animationSpeedMultiplier;
    if (auto animator = _animator.Get()) animator->Rebind();
    PlayAppear();
    PlaySound(AppearCue);
    NewShow()
        .AppendInterval(_appearDelay / m)
        .AppendCallback([this] { SetModelVisible(true); })
        .Append(DissolveTween(1.f, 0.f, _appearDissolveEffectDuration / m))
        .AppendCallback([this] {
            if (auto animator = _animator.Get()) animator->SetTrigger("Laugh");
        })
        .AppendInterval(_laughingDelay / m)
        .AppendCallback([this] { PlayDisappear(); })
        .Append(DissolveTween(0.f, 1.f, _disappearDissolveEffectDuration / m))
        .AppendCallback([this] { SetModelVisible(false); });
}

void ObstacleFerretLaughing::Describe(engine::content::Fields<ObstacleFerretLaughing>& fields) {
    fields.Base<FerretObstacle>();
    fields.Field("LaughingDelay", &ObstacleFerretLaughing::_laughingDelay);
}

TW_REGISTER_COMPONENT(ObstacleFerretLaughing);

} // namespace Tumblewick
