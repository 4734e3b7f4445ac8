/*
 * Gathers the tween animations of the animation root once at Awake, then starts them together with
 * the particle systems when the action fires. Breaking only deactivates the game object and skips
 * the base method, so no return to the pool happens there.
 */
#include "game/runner/Level/Runtime/ObstacleAnimated.h"

#include "engine/core/ComponentRegistration.h"
#include "engine/core/GameObject.h"

namespace Tumblewick {

void ObstacleAnimated::Awake() {
    if (auto root = _animationRoot.Get()) _animations = root->GetComponents<engine::TweenAnimation>();
}

void ObstacleAnimated::DoAction(const Gameplay::Events::CharacterReachedNewRow&) {
    for (const auto& ref : _visualPFX)
        if (auto system = ref.Get()) system->Play(true);
    // The cached animations are shared pointers and can outlast the root, so they play only while
    // it still resolves.
    if (_animationRoot.Get())
        for (const auto& animation : _animations) animation->Play();
}

void ObstacleAnimated::BreakObstacle() {
    if (auto go = GetGameObject()) go->SetActive(false);
}

void ObstacleAnimated::Describe(engine::content::Fields<ObstacleAnimated>& fields) {
    fields.Base<Level::Runtime::ObstacleTriggerableByTimeToReach>();
    fields.Field("AnimationRoot", &ObstacleAnimated::_animationRoot);
    fields.Field("VisualPFX", &ObstacleAnimated::_visualPFX);
}

void ObstacleSlideableAnimated::Describe(engine::content::Fields<ObstacleSlideableAnimated>& fields) {
    fields.Base<ObstacleAnimated>();
}

TW_REGISTER_COMPONENT(ObstacleAnimated);
TW_REGISTER_COMPONENT(ObstacleSlideableAnimated);

} // namespace Tumblewick
