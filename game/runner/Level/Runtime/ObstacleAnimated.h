#pragma once
// An obstacle that plays its particle systems and tween animations when the hero comes within its
// time to reach; broken, it is hidden instead of returned.
#include <memory>
#include <vector>

#include "engine/content/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/TweenAnimation.h"
#include "game/runner/Level/Runtime/ObstacleTriggerableByTimeToReach.h"

namespace Tumblewick {

class ObstacleAnimated : public Level::Runtime::ObstacleTriggerableByTimeToReach {
public:
    void BreakObstacle() override;
    static void Describe(engine::content::Fields<ObstacleAnimated>& fields);

protected:
    void Awake() override;
    void DoAction(const Gameplay::Events::CharacterReachedNewRow& eventInstance) override;

private:
    engine::content::Ref<engine::GameObject> _animationRoot;
    std::vector<engine::content::Ref<engine::ParticleSystem>> _visualPFX;
    std::vector<std::shared_ptr<engine::TweenAnimation>> _animations;
};

// An animated obstacle the hero slides under.
class ObstacleSlideableAnimated : public ObstacleAnimated {
public:
    bool TestSlide() const override { return true; }
    static void Describe(engine::content::Fields<ObstacleSlideableAnimated>& fields);
};

} // namespace Tumblewick
