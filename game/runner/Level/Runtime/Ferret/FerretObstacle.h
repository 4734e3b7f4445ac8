#pragma once
// What both ferrets share: an animated model that never collides, shown and faded in and out
// through a dissolve value on every renderer, and an animation speed multiplier that follows the
// run's speed.
#include <memory>
#include <string>
#include <vector>

#include "engine/content/Ref.h"
#include "engine/render/Animator.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "framework/core/EventBus/IEventListener.h"
#include "game/runner/Gameplay/Events/CharacterChangedSpeed.h"
#include "game/runner/Level/Runtime/ObstacleTriggerableByDistance.h"

namespace engine {
class Sequence;
class Tween;
}

namespace Tumblewick {

class FerretObstacle : public Level::Runtime::ObstacleTriggerableByDistance,
                       public Hearthkit::EventBus::IEventListener<Gameplay::Events::CharacterChangedSpeed> {
public:
    static const std::string DissolveAmountName;

    bool IsColliderEnabled() const override { return false; }
    void Initialize(const std::shared_ptr<Level::Data::ObstacleDataCell>& data, int lane, int yLayer, int rowIndex,
                    const std::string& blockId, const BlockCollectables& blockCollectables) override;
    // Both listeners' handlers, the base's row handler too (clang warns when one hides the other).
    using Level::Runtime::ObstacleTriggerableByDistance::OnEvent;
    engine::Task<> OnEvent(std::shared_ptr<Gameplay::Events::CharacterChangedSpeed> eventInstance) override;

    float AnimationSpeedMultiplier() const noexcept { return _animationSpeedMultiplier; }
    void SetAnimationSpeedMultiplier(float multiplier);

    static void Describe(engine::content::Fields<FerretObstacle>& fields);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The multiplier at `speed` rows per second; non-finite or below 1 counts as 1.
    virtual float MultiplierAt(float speed) const = 0;
    static float MultiplierFor(float quotient);

    void SetModelVisible(bool visible);
    void PlayAppear();
    void PlayDisappear();
    // The cues, made once: a cue name built per call would be a heap block each.
    inline static const std::string AppearCue = "SFX_ferret_appear";
    inline static const std::string ExplosionCue = "SFX_ferret_explosion";
    void PlaySound(const std::string& name);
    void SetDissolveAmount(float amount);
    // A tween of the dissolve value from `from` to `to`.
    std::shared_ptr<engine::Tween> DissolveTween(float from, float to, float duration);
    // Stops the running show and starts a new one on the ferret.
    engine::Sequence& NewShow();

    engine::content::Ref<engine::Animator> _animator;
    float _appearDelay = 0.2f;
    float _appearDissolveEffectDuration = 0.8f;
    float _disappearDissolveEffectDuration = 0.3f;
    engine::content::Ref<engine::ParticleSystem> _appearVFX;
    engine::content::Ref<engine::ParticleSystem> _disappearVFX;
    std::vector<engine::content::Ref<engine::Renderer>> _renderers;

    std::shared_ptr<engine::Sequence> _show;
    engine::MaterialPropertyBlock _propertyBlock;
    float _dissolveAmount = 1.f;
    float _animationSpeedMultiplier = 1.f;
};

} // namespace Tumblewick
